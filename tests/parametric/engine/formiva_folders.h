#pragma once

#include <optional>

#include "tests/support/product_fixture.h"

// Where Formiva's tests keep the product: the base folder "base", the settings folder
// "settings/" (named with its separator) and the product folder "product", named by the
// registry stand-in's "Path" value.
inline test_support::ProductFolders FormivaFolders(bool with_product_key = true) {
  test_support::ProductFolders folders{"base", "settings/", std::nullopt};
  if (with_product_key) {
    folders.product_path = "product";
  }
  return folders;
}
