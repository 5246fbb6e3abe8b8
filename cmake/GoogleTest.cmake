# GoogleTest from the sources Debian ships, built with our own compiler and flags (the
# Windows builds cannot use a Linux library).
set(GI_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GI_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(WIN32)
  # Everything static, so the test programs run under Wine without copying DLLs around.
  foreach(t gtest gtest_main)
    target_link_options(${t} INTERFACE -static)
  endforeach()
endif()
