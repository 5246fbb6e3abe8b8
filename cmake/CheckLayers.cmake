# Holds every folder to its layer: the windows (shell/, idlers/, afk/) talk to the program (app/)
# and stand on forms/ and hostkit/, which stand on the platform seam (hostkit/platform/). Each
# folder may include only the folders listed for it; the first rule whose folder holds a file
# applies. Run as a test: cmake -DROOT=<source dir> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

set(rules
  "hostkit/platform/:hostkit/platform/,hostkit/HostNames.h"
  "hostkit/:hostkit/"
  "forms/:forms/,hostkit/platform/"
  "shell/:shell/,app/,forms/,hostkit/,assets/"
  "idlers/:idlers/,app/,forms/,hostkit/,assets/"
  "afk/:afk/,app/,forms/,hostkit/,assets/"
  "standin/:standin/,hostkit/platform/,hostkit/HostNames.h")

set(faults "")
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  string(REPLACE "," ";" allowed "${allowed}")
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}*.h" "${ROOT}/${folder}*.cpp")
  foreach(file IN LISTS files)
    if(file IN_LIST checked)
      continue()
    endif()
    list(APPEND checked "${file}")
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+/[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" path "${line}")
      set(ok FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        string(APPEND faults "  ${file} includes ${path}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layers (see cmake/CheckLayers.cmake):\n${faults}")
endif()
list(LENGTH checked count)
message(STATUS "layers hold in ${count} files")
