# A Debian package of the installed files; its dependencies come from the shared libraries
# the program links (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvenar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tolvenar developers")
set(TOLVENAR_MAINTAINER "The Tolvenar developers <tolvenar@example.invalid>"
    CACHE STRING "Maintainer of the Debian package, as Name <address>")
set(CPACK_PACKAGE_CONTACT ${TOLVENAR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cost of one use of a weapon that is repaired at smiths")
set(CPACK_PACKAGE_DESCRIPTION
    "A calculator for players of a game in which weapons wear out and are repaired at smiths. \
It walks a repair schedule smith by smith and shows what one use of the item really costs, \
and after how many repairs that cost is lowest.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The metric-compatible font the layout is drawn for, and the native Wayland platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")

include(CPack)
