# Run by CPack before it packs the release zip (CPACK_PRE_BUILD_SCRIPTS): the addresses built
# into the program are posted into chat rooms every minute (the Advertise idler's link) and
# shown to people who want to reach the author (the Contact box), so a zip with a placeholder
# in their place is refused. Set them when configuring the release build:
#   cmake --preset win32 -DGI_DOWNLOAD_PAGE_URL=... -DGI_CONTACT_EMAIL=... -DGI_CONTACT_IM_NUMBER=...
# A zip made only to be tested may keep the placeholders: GI_PLACEHOLDER_ADDRESSES=1 in the
# environment of that one packing (never a cache setting, which a later real release would inherit).
# A program built to crash when a test asks it to is never a release, whatever the environment.
if(CPACK_GI_CRASH_TEST)
  file(REMOVE "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip")
  message(FATAL_ERROR "The release zip is refused: the program is built with GI_CRASH_TEST (a crash a test can "
                      "plant). Configure the release with -DGI_CRASH_TEST=OFF.")
endif()
set(faults "")
foreach(pair IN LISTS CPACK_GI_ADDRESSES)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 name)
  list(SUBLIST parts 1 -1 rest)
  list(JOIN rest "=" value)
  string(TOLOWER "${value}" lower)
  # The names set aside for examples and tests (RFC 2606), and a number of zeros and dashes.
  if(lower STREQUAL "" OR lower MATCHES "(^|[@./])(example\\.(com|net|org)|[^/]*\\.(example|invalid|test|localhost))([/:]|$)"
     OR lower MATCHES "^[-0 ]+$")
    list(APPEND faults "${name} is a placeholder: \"${value}\"")
  endif()
endforeach()
if(faults)
  if("$ENV{GI_PLACEHOLDER_ADDRESSES}" STREQUAL "1")
    message(WARNING "A zip for tests only, with placeholder addresses (GI_PLACEHOLDER_ADDRESSES=1): ${faults}")
  else()
    # A zip an earlier packing left (one made for tests) must not stand where the release is looked for.
    file(REMOVE "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip")
    list(JOIN faults "; " said)
    message(FATAL_ERROR "The release zip is refused: ${said}. Configure the build with the author's "
                        "addresses (-DGI_DOWNLOAD_PAGE_URL=... -DGI_CONTACT_EMAIL=... -DGI_CONTACT_IM_NUMBER=...), "
                        "or set GI_PLACEHOLDER_ADDRESSES=1 for a zip made only to be tested.")
  endif()
endif()
