/*
 * Checks which module a resource context reads its texts and dialogs from. Lookups go through the
 * current module, while ProgramModule() gives the language library if one is set and the own
 * module otherwise. An override makes the program module, or a module passed to it, current and
 * puts the earlier pointer back when its scope ends. The modules here use the same ids with
 * different texts, so the text that comes back tells which module answered.
 */
#include "framework/resource_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/text_resource_module.h"

namespace {

using framework::CTemporaryResourceOverride;
using framework::ResourceContext;
using framework::TextResourceModule;

// The caption refers to string 1, so a resolved caption names its module just as the string does.
std::shared_ptr<const TextResourceModule> Module(const std::string& name, const std::string& text) {
  return TextResourceModule::FromText("[strings]\n1=" + text + "\n[dialog 5]\ncaption=#1\n", name);
}

class ResourceContextTest : public testing::Test {
 protected:
  // Members are initialized in the order of declaration, so own_ has to stand before context_,
  // which is built from it.
  std::shared_ptr<const TextResourceModule> own_ = Module("own", "own text");
  std::shared_ptr<const TextResourceModule> library_ = Module("library", "library text");
  ResourceContext context_{own_};
};

TEST_F(ResourceContextTest, StartsWithTheOwnModuleCurrent) {
  EXPECT_EQ(context_.Current(), own_.get());
  EXPECT_EQ(&context_.ProgramModule(), own_.get());
  EXPECT_FALSE(context_.HasLanguageLibrary());
  EXPECT_EQ(context_.LoadStringOrEmpty(1), "own text");
  EXPECT_EQ(context_.LoadStringOrEmpty(2), "");
  EXPECT_FALSE(context_.LoadString(2).has_value());
}

TEST_F(ResourceContextTest, TextsComeFromTheLibraryOnlyInsideAnOverride) {
  context_.SetLanguageLibrary(library_);
  EXPECT_EQ(&context_.ProgramModule(), library_.get());
  // The framework's own loads are not switched by loading a library.
  EXPECT_EQ(context_.LoadStringOrEmpty(1), "own text");
  {
    CTemporaryResourceOverride scope(context_);
    EXPECT_EQ(context_.LoadStringOrEmpty(1), "library text");
    const framework::DialogTemplate* dialog = context_.FindDialog(5);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(context_.CaptionText(*dialog), "library text");
  }
  EXPECT_EQ(context_.LoadStringOrEmpty(1), "own text");
}

TEST_F(ResourceContextTest, NestedOverridesRestoreInTurn) {
  context_.SetLanguageLibrary(library_);
  const auto third = Module("third", "third text");
  {
    CTemporaryResourceOverride outer(context_);
    EXPECT_EQ(context_.Current(), library_.get());
    {
      CTemporaryResourceOverride inner(context_, third.get());
      EXPECT_EQ(context_.LoadStringOrEmpty(1), "third text");
      {
        // Passing the own module is the way to reach its texts while a library override is active.
        CTemporaryResourceOverride own_again(context_, &context_.OwnModule());
        EXPECT_EQ(context_.LoadStringOrEmpty(1), "own text");
      }
      EXPECT_EQ(context_.LoadStringOrEmpty(1), "third text");
    }
    EXPECT_EQ(context_.LoadStringOrEmpty(1), "library text");
  }
  EXPECT_EQ(context_.Current(), own_.get());
}

TEST_F(ResourceContextTest, NoCurrentModuleIsRestoredAsSuch) {
  context_.SetCurrent(nullptr);
  {
    // No library is set, so the override falls back to the own module; at its end the null pointer
    // returns, and lookups give nothing again.
    CTemporaryResourceOverride scope(context_);
    EXPECT_EQ(context_.LoadStringOrEmpty(1), "own text");
  }
  EXPECT_EQ(context_.Current(), nullptr);
  EXPECT_EQ(context_.LoadStringOrEmpty(1), "");
  EXPECT_EQ(context_.FindDialog(5), nullptr);
}

TEST_F(ResourceContextTest, BackToTheOwnModuleKeepsEarlierLibrariesAlive) {
  const framework::ResourceModule* first = library_.get();
  context_.SetLanguageLibrary(library_);
  // The test lets go of its reference here, so the plain pointer held as current stays valid only
  // because the context keeps the library alive, even after it is replaced below.
  library_.reset();
  CTemporaryResourceOverride scope(context_);  // points at the first library
  context_.UseOwnModule();
  context_.SetLanguageLibrary(Module("second", "second text"));
  EXPECT_EQ(context_.LoadStringOrEmpty(1), "library text");
  EXPECT_EQ(context_.Current(), first);
  EXPECT_EQ(context_.ProgramModule().Name(), "second");
  context_.UseOwnModule();
  EXPECT_EQ(&context_.ProgramModule(), own_.get());
  // A null library counts as none.
  context_.SetLanguageLibrary(nullptr);
  EXPECT_FALSE(context_.HasLanguageLibrary());
}

TEST_F(ResourceContextTest, ALocaleChangeMovesTheCurrentOwnModule) {
  const auto japanese = Module("own 1041", "japanese text");
  // The own module was current, so the current pointer must move along with it; otherwise it would
  // still point at the replaced module.
  context_.SetOwnModule(japanese);
  EXPECT_EQ(context_.LoadStringOrEmpty(1), "japanese text");
  EXPECT_EQ(&context_.OwnModule(), japanese.get());
  // A null own module is ignored and the Japanese one stays.
  context_.SetOwnModule(nullptr);
  EXPECT_EQ(&context_.OwnModule(), japanese.get());
}

TEST_F(ResourceContextTest, TemplateTextsResolveThroughTheCurrentModule) {
  framework::ControlTemplate plain;
  plain.text = "Refer";
  framework::ControlTemplate referenced;
  referenced.text_string_id = 1;
  EXPECT_EQ(context_.ControlText(plain), "Refer");
  EXPECT_EQ(context_.ControlText(referenced), "own text");
  referenced.text_string_id = 77;
  EXPECT_EQ(context_.ControlText(referenced), "");
}

TEST(ResourceContextWithoutModuleTest, AMissingOwnModuleLoadsNothing) {
  ResourceContext context(nullptr);
  EXPECT_EQ(context.LoadStringOrEmpty(1), "");
  EXPECT_EQ(context.FindDialog(1), nullptr);
  // Current() still gives a module, one that finds nothing, so a null own module doesn't leave the
  // pointer null.
  EXPECT_NE(context.Current(), nullptr);
}

}  // namespace
