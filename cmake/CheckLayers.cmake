# Holds every folder to its layer. From the top: the program (app/) makes the windows (shell/,
# idlers/, afk/), which know it only through what they share in frame/, which stands on the away
# session (away/: no widget), which stands on the host (host/: its window model and every
# operation on its windows, the simulated host in host/sim/) and the user's own files (files/).
# The toolkit (forms/), the host and the files each stand on the platform seam (platform/) alone.
# Each folder may include only the folders listed for it; the first rule whose folder holds a
# file applies. No two files may include each other, directly or round a longer loop. The
# stand-in host (standin/) is a program of its own on the seam and the host's names; the fuzz
# targets (fuzz/) stand beside the program: each calls a parser below the windows, or the
# stand-in's markup reader.
# Run as a test: cmake -DROOT=<source dir> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

set(rules
  "platform/:platform/"
  "host/:host/,platform/"
  "files/:files/,platform/"
  "forms/:forms/,platform/"
  "away/:away/,host/,files/,platform/"
  "frame/:frame/,away/,forms/,host/,files/,platform/,assets/"
  "shell/:shell/,frame/,away/,forms/,host/,files/,platform/"
  "idlers/:idlers/,frame/,away/,forms/,host/,files/,platform/"
  "afk/:afk/,frame/,away/,forms/,host/,files/,platform/"
  "app/:app/,shell/,idlers/,afk/,frame/,away/,forms/,host/,files/,platform/,assets/"
  "standin/:standin/,platform/,host/HostNames.h"
  "fuzz/:fuzz/,away/,host/,files/,platform/,standin/ChatMarkup.h")

set(faults "")
set(checked "")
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
    set(edges "")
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
      # Generated headers are not in the source tree, and include nothing of ours.
      if(EXISTS "${ROOT}/${path}")
        list(APPEND edges "${path}")
      endif()
    endforeach()
    string(MAKE_C_IDENTIFIER "${file}" key)
    set(includes_${key} "${edges}")
  endforeach()
endforeach()

# Loops: take away, again and again, every file whose includes are all taken away already;
# whatever stays is on a loop, or includes a file that is.
set(left "${checked}")
set(taken "")
while(TRUE)
  set(next "")
  foreach(file IN LISTS left)
    string(MAKE_C_IDENTIFIER "${file}" key)
    set(free TRUE)
    foreach(path IN LISTS includes_${key})
      if(NOT path IN_LIST taken AND path IN_LIST checked)
        set(free FALSE)
        break()
      endif()
    endforeach()
    if(free)
      list(APPEND taken "${file}")
    else()
      list(APPEND next "${file}")
    endif()
  endforeach()
  list(LENGTH left before)
  list(LENGTH next after)
  set(left "${next}")
  if(after EQUAL before OR after EQUAL 0)
    break()
  endif()
endwhile()
# Then the other way: a file that no file still left includes is no part of a loop either.
while(left)
  set(included "")
  foreach(file IN LISTS left)
    string(MAKE_C_IDENTIFIER "${file}" key)
    list(APPEND included ${includes_${key}})
  endforeach()
  set(next "")
  foreach(file IN LISTS left)
    if(file IN_LIST included)
      list(APPEND next "${file}")
    endif()
  endforeach()
  list(LENGTH left before)
  list(LENGTH next after)
  set(left "${next}")
  if(after EQUAL before)
    break()
  endif()
endwhile()
foreach(file IN LISTS left)
  string(MAKE_C_IDENTIFIER "${file}" key)
  foreach(path IN LISTS includes_${key})
    if(path IN_LIST left)
      string(APPEND faults "  ${file} includes ${path}, on a loop of includes\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layers (see cmake/CheckLayers.cmake):\n${faults}")
endif()
list(LENGTH checked count)
message(STATUS "layers hold in ${count} files, with no include loop")
