# The Windows build, included by the top-level list when the target is Windows: the portable
# core libraries and their unit tests, with the Win32 adapters in platform/win32.
set(tf_gui OFF)
set(tf_x11 OFF)

add_subdirectory(platform)
add_subdirectory(framework)
add_subdirectory(resources)
# The CAD's interfaces and the libraries of the programs that stand on ports only.
foreach(tf_core_folder shared/cad shared/cad/wire shared/report shared/macros shared/startup
                       unfold/engine unfold/window parametric/engine parametric/window)
  add_subdirectory(${tf_core_folder})
endforeach()

if(TF_BUILD_TESTS STREQUAL "AUTO" OR TF_BUILD_TESTS)
  # GoogleTest has no packaged build for the target: it is built from the sources that the
  # Debian package googletest installs.
  set(TF_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources for the target")
  if(EXISTS ${TF_GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${TF_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set(tf_tests ON)
  elseif(TF_BUILD_TESTS STREQUAL "AUTO")
    set(tf_tests OFF)
  else()
    message(FATAL_ERROR "GoogleTest's sources are not in ${TF_GTEST_SOURCE_DIR}")
  endif()
  if(tf_tests)
    enable_testing()
    add_subdirectory(tests)
  endif()
endif()
