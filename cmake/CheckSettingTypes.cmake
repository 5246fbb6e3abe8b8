# Shows that the typed settings turn a wrong type into a compile error: a use of each setting as
# its own type compiles, and each use as another type fails to compile, for the type's reason.
# Run as a test: cmake -DROOT=<source dir> -DCXX=<compiler> -P CheckSettingTypes.cmake
cmake_minimum_required(VERSION 3.25)

set(source "${ROOT}/tests/sim/files/compile/SettingTypes.cpp")
set(faults "")
foreach(n RANGE 0 4)
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${ROOT} -DGI_CASE=${n} ${source}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(n EQUAL 0)
    if(NOT result EQUAL 0)
      string(APPEND faults "  case 0 (every type its row's) does not compile:\n${out}\n")
    endif()
  else()
    string(FIND "${out}" "another type than its row" at)
    if(result EQUAL 0)
      string(APPEND faults "  case ${n} compiles, though it names a setting as another type\n")
    elseif(at EQUAL -1)
      string(APPEND faults "  case ${n} fails to compile for another reason:\n${out}\n")
    endif()
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "The typed settings:\n${faults}")
endif()
