# The downloadable release: `cmake --build --preset win32 --target package` makes
# gryvel-idle-<version>-win32.zip holding the program, the user's read-me and the licences.
# The version is the project version; nothing else states it.
if(NOT WIN32)
  return()
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(gi_package_system win32)
else()
  set(gi_package_system win64)
endif()

# A read-me a person opens in Notepad: Windows line ends.
configure_file("${PROJECT_SOURCE_DIR}/package/README.txt.in" "${PROJECT_BINARY_DIR}/package/README.txt"
               @ONLY NEWLINE_STYLE CRLF)
configure_file("${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_BINARY_DIR}/package/LICENSE.txt"
               @ONLY NEWLINE_STYLE CRLF)
configure_file("${PROJECT_SOURCE_DIR}/package/THIRD-PARTY-NOTICES.txt"
               "${PROJECT_BINARY_DIR}/package/THIRD-PARTY-NOTICES.txt" @ONLY NEWLINE_STYLE CRLF)

install(TARGETS gryvel-idle RUNTIME DESTINATION .)
install(FILES "${PROJECT_BINARY_DIR}/package/README.txt" "${PROJECT_BINARY_DIR}/package/LICENSE.txt"
              "${PROJECT_BINARY_DIR}/package/THIRD-PARTY-NOTICES.txt"
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME gryvel-idle)
set(CPACK_PACKAGE_VENDOR "The Gryvel Idle developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "gryvel-idle-${PROJECT_VERSION}-${gi_package_system}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
