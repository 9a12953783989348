#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "shared/cad/cad_connector.h"
#include "shared/cad/parametric_service.h"
#include "shared/cad/service_access.h"
#include "shared/cad/status.h"
#include "tests/support/test_cad.h"

// Another program on the same CAD executes a parametric run without workbooks, so that the
// add-in's general result text is the one of a run ("No workbook was given.").
inline void ExecuteAsAnotherProgram(test_support::TestCad& cad) {
  const std::unique_ptr<cad::CadConnector> other = cad.ConnectOther();
  std::shared_ptr<cad::ParametricService> service;
  ASSERT_TRUE(cad::IsOk(cad::ObtainParametricService(*other, service)));
  ASSERT_TRUE(cad::IsOk(service->Execute()));
}
