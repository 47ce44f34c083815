# The Debian package: cmake --build BUILD --target package makes
# BUILD/extpen_<version>_amd64.deb from what `install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME extpen)
set(CPACK_PACKAGE_VENDOR "The extpen developers")
set(CPACK_PACKAGE_CONTACT "The extpen developers <extpen@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${EXTPEN_SUMMARY}")
# The first line of Description is the summary above; this is the rest.
set(CPACK_PACKAGE_DESCRIPTION "extpen shows, side by side, how the end cap and the join style of a thick
geometric pen shape the stroke of a closed triangle and of an open one.
Pick one of three end caps and one of three joins; both pictures are
redrawn at once, exactly, pixel by pixel. It works with the mouse, the
keyboard and a screen reader.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries from the binary itself; the texts need a Japanese Gothic face.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic")
# On a Wayland desktop the window comes up natively with Qt's Wayland
# plugin; without it Qt warns and goes through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
