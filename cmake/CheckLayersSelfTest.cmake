# Shows that the layers check can fail: it runs CheckLayers.cmake on copies of the source's
# folders, first as they are (it must pass), then each with one planted include against the
# layers (it must fail and name that include).
# Run as a test: cmake -DROOT=<source dir> -DWORK=<scratch dir> -P CheckLayersSelfTest.cmake
cmake_minimum_required(VERSION 3.25)

set(folders platform host files forms away frame shell idlers afk app standin fuzz)

# Each case: the file, the line planted at its top, and what the check must say about it.
set(cases
  "asis||layers hold"
  "idlers/Form5.cpp|#include \"app/Program.h\"|idlers/Form5.cpp includes app/Program.h"
  "shell/Form2.cpp|#include \"idlers/Form5.h\"|shell/Form2.cpp includes idlers/Form5.h"
  "frame/Features.h|#include \"shell/Form2.h\"|frame/Features.h includes shell/Form2.h"
  "forms/Form.h|#include \"frame/Program.h\"|forms/Form.h includes frame/Program.h"
  "platform/EventLoop.h|#include \"host/HostNames.h\"|platform/EventLoop.h includes host/HostNames.h"
  "host/ChatRoom.h|#include \"files/KeptChatLog.h\"|host/ChatRoom.h includes files/KeptChatLog.h"
  "away/AwaySession.h|#include \"forms/Form.h\"|away/AwaySession.h includes forms/Form.h"
  "fuzz/codecs.cpp|#include \"shell/Form2.h\"|fuzz/codecs.cpp includes shell/Form2.h"
  "frame/Program.h|#include \"frame/FeatureFrame.h\"|frame/Program.h includes frame/FeatureFrame.h, on a loop")

set(failures "")
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  math(EXPR n "${n} + 1")
  set(copy "${WORK}/case${n}")
  file(REMOVE_RECURSE "${copy}")
  foreach(folder IN LISTS folders)
    file(COPY "${ROOT}/${folder}" DESTINATION "${copy}" FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
  endforeach()
  if(NOT file STREQUAL "asis")
    file(READ "${copy}/${file}" text)
    file(WRITE "${copy}/${file}" "${line}\n${text}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${copy} -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${expected}" at)
  if(file STREQUAL "asis")
    if(NOT result EQUAL 0 OR at EQUAL -1)
      string(APPEND failures "the unchanged copy did not pass:\n${out}\n")
    endif()
  elseif(result EQUAL 0 OR at EQUAL -1)
    string(APPEND failures "${file} with ${line} was not reported as \"${expected}\":\n${out}\n")
  endif()
  file(REMOVE_RECURSE "${copy}")
endforeach()

if(failures)
  message(FATAL_ERROR "The layers check misses what it is for:\n${failures}")
endif()
math(EXPR planted "${n} - 1")
message(STATUS "the layers check passes the source and fails on each of ${planted} planted includes")
