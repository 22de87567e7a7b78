# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model, which std::thread
# and Qt need). Qt and GoogleTest for Windows come from CMAKE_PREFIX_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOLVENAR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOLVENAR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLVENAR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLVENAR_MINGW}-windres)
set(CMAKE_AR ${TOLVENAR_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TOLVENAR_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_STRIP ${TOLVENAR_MINGW}-strip CACHE FILEPATH "")

# Libraries and packages come from the mingw-w64 tree and from the prefixes given (Qt for Windows).
set(CMAKE_FIND_ROOT_PATH /usr/${TOLVENAR_MINGW} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
