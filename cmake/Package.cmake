# The downloadable release: `cmake --build --preset win32 --target package` makes
# gryvel-idle-<version>-win32.zip holding the program, the user's read-me, the version history,
# the user's guide (user-guide.html and its pictures in guide/) and the licences.
# The version is the project version; nothing else states it. Its date is that of its entry in
# package/CHANGES.txt, so a version without an entry there cannot be packed.
if(NOT WIN32)
  return()
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(gi_package_system win32)
else()
  set(gi_package_system win64)
endif()

file(STRINGS "${PROJECT_SOURCE_DIR}/package/CHANGES.txt" gi_release_entry
     REGEX "^${PROJECT_VERSION}[ \t]+[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(NOT gi_release_entry)
  message(FATAL_ERROR "package/CHANGES.txt has no entry for version ${PROJECT_VERSION} "
                      "(a line \"${PROJECT_VERSION}  YYYY-MM-DD\" and what changed under it).")
endif()
string(REGEX MATCH "[0-9-]+$" GI_RELEASE_DATE "${gi_release_entry}")

# A read-me a person opens in Notepad: Windows line ends.
configure_file("${PROJECT_SOURCE_DIR}/package/README.txt.in" "${PROJECT_BINARY_DIR}/package/README.txt"
               @ONLY NEWLINE_STYLE CRLF)
configure_file("${PROJECT_SOURCE_DIR}/package/CHANGES.txt" "${PROJECT_BINARY_DIR}/package/CHANGES.txt"
               @ONLY NEWLINE_STYLE CRLF)
configure_file("${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_BINARY_DIR}/package/LICENSE.txt"
               @ONLY NEWLINE_STYLE CRLF)
configure_file("${PROJECT_SOURCE_DIR}/package/THIRD-PARTY-NOTICES.txt"
               "${PROJECT_BINARY_DIR}/package/THIRD-PARTY-NOTICES.txt" @ONLY NEWLINE_STYLE CRLF)

# The user's guide as one HTML page with its pictures, made from docs/user-guide.md by the
# Markdown library at build time, so the release's guide is always the repository's.
set(gi_guide_python "")
foreach(candidate IN ITEMS "${Python3_EXECUTABLE}" python3 /usr/bin/python3)
  if(candidate AND NOT gi_guide_python)
    execute_process(COMMAND "${candidate}" -c "import markdown, sys; print(sys.executable)"
                    RESULT_VARIABLE gi_markdown_missing OUTPUT_VARIABLE gi_found OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
    if(gi_markdown_missing EQUAL 0 AND gi_found)
      set(gi_guide_python "${gi_found}")
    endif()
  endif()
endforeach()
if(NOT gi_guide_python)
  message(FATAL_ERROR "The release's user guide needs Python 3 with the Markdown library "
                      "(Debian: python3-markdown; scripts/install-deps.sh installs it).")
endif()
set(gi_guide_dir "${PROJECT_BINARY_DIR}/package/user-guide")
file(GLOB gi_guide_pictures CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/docs/guide/*.png")
# Only the release build insists on every picture: the win64 build makes the pictures, so it must
# build while one is still to be made.
set(gi_guide_missing "")
if(NOT gi_package_system STREQUAL win32)
  set(gi_guide_missing --allow-missing)
endif()
add_custom_command(
  OUTPUT "${gi_guide_dir}/user-guide.html"
  COMMAND "${gi_guide_python}" "${PROJECT_SOURCE_DIR}/scripts/make-user-guide.py" ${gi_guide_missing}
          --version "${PROJECT_VERSION}" --date "${GI_RELEASE_DATE}"
          "${PROJECT_SOURCE_DIR}/docs/user-guide.md" "${gi_guide_dir}"
  DEPENDS "${PROJECT_SOURCE_DIR}/docs/user-guide.md" "${PROJECT_SOURCE_DIR}/scripts/make-user-guide.py"
          "${PROJECT_SOURCE_DIR}/package/CHANGES.txt"
          ${gi_guide_pictures}
  COMMENT "The user's guide: user-guide.html and its pictures"
  VERBATIM)
add_custom_target(user_guide ALL DEPENDS "${gi_guide_dir}/user-guide.html")

install(TARGETS gryvel-idle RUNTIME DESTINATION .)
install(FILES "${gi_guide_dir}/user-guide.html" DESTINATION .)
install(DIRECTORY "${gi_guide_dir}/guide" DESTINATION . FILES_MATCHING PATTERN "*.png")
install(FILES "${PROJECT_BINARY_DIR}/package/README.txt" "${PROJECT_BINARY_DIR}/package/CHANGES.txt"
              "${PROJECT_BINARY_DIR}/package/LICENSE.txt"
              "${PROJECT_BINARY_DIR}/package/THIRD-PARTY-NOTICES.txt"
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME gryvel-idle)
set(CPACK_PACKAGE_VENDOR "The Gryvel Idle developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "gryvel-idle-${PROJECT_VERSION}-${gi_package_system}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_GI_ADDRESSES "GI_DOWNLOAD_PAGE_URL=${GI_DOWNLOAD_PAGE_URL}" "GI_CONTACT_EMAIL=${GI_CONTACT_EMAIL}"
                       "GI_CONTACT_IM_NUMBER=${GI_CONTACT_IM_NUMBER}")
set(CPACK_GI_CRASH_TEST "${GI_CRASH_TEST}")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/CheckReleaseAddresses.cmake")
include(CPack)
