# The Windows build made on Linux with mingw-w64: the scripts that run its programs under Wine,
# and the portable ZIP (target windows_zip).

# Where the mingw runtime DLLs are: every program of the build needs them.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "the mingw runtime has no ${dll}")
  endif()
  list(APPEND TOLVENAR_MINGW_RUNTIME ${path})
endforeach()

function(tolvenar_windows_path out path)
  string(REPLACE "/" "\\" path "${path}")
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

# The tests' Wine prefix finds the DLLs of Qt and of the runtime on its PATH. Wine passes no
# QT_* variable from Linux, so what the tests need of Qt is set in the prefix's environment:
# QtTest's messages on standard error, and fonts for the offscreen platform.
set(dll_path "")
set(dirs ${TOLVENAR_MINGW_RUNTIME})
if(DEFINED QT6_INSTALL_PREFIX)
  list(PREPEND dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/.)
endif()
foreach(dir IN LISTS dirs)
  get_filename_component(dir ${dir} DIRECTORY)
  tolvenar_windows_path(dir ${dir})
  list(APPEND dll_path ${dir})
endforeach()
list(REMOVE_DUPLICATES dll_path)
list(JOIN dll_path ";" WINE_DLL_PATH)
tolvenar_windows_path(font_dir /usr/share/fonts/truetype/liberation2)
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine/tests)
set(WINE_ENVIRONMENT "QT_FORCE_STDERR_LOGGING=1 'QT_QPA_FONTDIR=${font_dir}'")
configure_file(${PROJECT_SOURCE_DIR}/tests/windows/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

# A prefix as a user's new one: nothing on its PATH, no settings; the unzipped program must
# start in it as it is.
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine/clean)
set(WINE_DLL_PATH "")
set(WINE_ENVIRONMENT "")
configure_file(${PROJECT_SOURCE_DIR}/tests/windows/wine-run.in ${CMAKE_BINARY_DIR}/wine-run-clean
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

# The prefix is made while building, and GoogleTest lists its tests when they run: a new
# prefix takes longer than test discovery waits.
add_custom_target(wine_prefix ALL COMMAND ${CMAKE_BINARY_DIR}/wine-run --init VERBATIM)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

if(NOT TARGET tolvenar)
  return()
endif()

# The ZIP: the program, the Qt DLLs and plugins it loads, the mingw runtime, Qt's Russian
# texts and the licences, all in one folder that starts where it is unzipped.
set(TOLVENAR_ZIP_NAME tolvenar-${PROJECT_VERSION}-win64)
set(TOLVENAR_ZIP ${CMAKE_BINARY_DIR}/${TOLVENAR_ZIP_NAME}.zip)
find_file(TOLVENAR_QTBASE_RU qtbase_ru.qm
  PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS} /usr/share/qt6/translations
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
# The build's programs, the tests among them, find Qt's Russian texts as the ZIP's program does.
configure_file(${TOLVENAR_QTBASE_RU} ${CMAKE_BINARY_DIR}/translations/qtbase_ru.qm COPYONLY)

# The note on Qt's source the LGPL asks for: the Debian source packages, the compiler and the
# options tools/windows/qt-cache configures Qt with.
function(tolvenar_source_package out binary_package)
  execute_process(COMMAND dpkg-query -W [=[-f=${source:Package}=${source:Version}]=] ${binary_package}
    OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
  set(${out} ${source} PARENT_SCOPE)
endfunction()
tolvenar_source_package(TOLVENAR_QT_SOURCE qt6-base-dev)
tolvenar_source_package(TOLVENAR_QT_TRANSLATIONS_SOURCE qt6-translations-l10n)
string(REGEX REPLACE "^[^=]*=" "" TOLVENAR_QT_SOURCE_VERSION ${TOLVENAR_QT_SOURCE})
string(REGEX REPLACE "^[^=]*=" "" TOLVENAR_QT_TRANSLATIONS_SOURCE_VERSION
  ${TOLVENAR_QT_TRANSLATIONS_SOURCE})
execute_process(COMMAND dpkg-query -W [=[-f=${Version}]=] g++-mingw-w64-x86-64-posix
  OUTPUT_VARIABLE TOLVENAR_MINGW_VERSION COMMAND_ERROR_IS_FATAL ANY)
set(qt_cache ${PROJECT_SOURCE_DIR}/tools/windows/qt-cache)
execute_process(COMMAND ${qt_cache} --options OUTPUT_VARIABLE TOLVENAR_QT_OPTIONS
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" "\n    " TOLVENAR_QT_OPTIONS "    ${TOLVENAR_QT_OPTIONS}")
set(qt_source_note ${PROJECT_SOURCE_DIR}/cmake/windows_qt_source.txt.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qt_cache} ${qt_source_note})
configure_file(${qt_source_note} ${CMAKE_BINARY_DIR}/licenses/Qt-source.txt @ONLY)

set(licences ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/licenses/Qt-source.txt)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/windows_zip_files.cmake CONTENT "\
set(STAGE [[${CMAKE_BINARY_DIR}/${TOLVENAR_ZIP_NAME}]])
set(ZIP [[${TOLVENAR_ZIP}]])
set(STRIP [[${CMAKE_STRIP}]])
set(TOP [[$<TARGET_FILE:tolvenar>;$<TARGET_FILE:Qt6::Core>;$<TARGET_FILE:Qt6::Gui>;\
$<TARGET_FILE:Qt6::Widgets>;${TOLVENAR_MINGW_RUNTIME}]])
set(PLATFORMS [[$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>]])
set(STYLES [[$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>]])
set(IMAGEFORMATS [[$<TARGET_FILE:Qt6::QICOPlugin>]])
set(TRANSLATIONS [[${TOLVENAR_QTBASE_RU}]])
set(LICENCES [[${licences}]])
set(COPYRIGHTS [[Qt=/usr/share/doc/libqt6core6/copyright;\
Qt-translations=/usr/share/doc/qt6-translations-l10n/copyright;\
LGPL-3=/usr/share/common-licenses/LGPL-3;GPL-3=/usr/share/common-licenses/GPL-3;\
mingw-w64=/usr/share/doc/mingw-w64-x86-64-dev/copyright;\
gcc=/usr/share/doc/gcc-mingw-w64-base/copyright]])
")
add_custom_command(OUTPUT ${TOLVENAR_ZIP}
  COMMAND ${CMAKE_COMMAND} -DFILES=${CMAKE_BINARY_DIR}/windows_zip_files.cmake
    -P ${PROJECT_SOURCE_DIR}/cmake/windows_zip.cmake
  DEPENDS tolvenar ${PROJECT_SOURCE_DIR}/cmake/windows_zip.cmake
    ${CMAKE_BINARY_DIR}/windows_zip_files.cmake ${licences}
  COMMENT "Packing ${TOLVENAR_ZIP_NAME}.zip" VERBATIM)
add_custom_target(windows_zip DEPENDS ${TOLVENAR_ZIP})
