# Install rules (cmake --install) and the Debian package (make package,
# through CPack's DEB generator). The files come from dist/, filled in here
# with the version of project() and the settings below.
include(GNUInstallDirs)

set(DRIFTWING_RELEASE_DATE 2027-01-05)  # of this version, for the manual and the metainfo
set(DRIFTWING_HOME_URL "https://driftwing.example.org" CACHE STRING
    "The game's home page: the metainfo's links and its screenshot's folder")
set(DRIFTWING_MAINTAINER "The Driftwing authors <driftwing@example.org>" CACHE STRING
    "The package's maintainer")
# Debian keeps games in /usr/games (scripts/package.sh sets games).
set(DRIFTWING_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
    "Where the program goes under the prefix")
set(DRIFTWING_APP_ID org.driftwing.Driftwing)
set(DRIFTWING_DOC_DIR "${CMAKE_INSTALL_FULL_DOCDIR}")

set(dist "${CMAKE_BINARY_DIR}/dist")
configure_file(dist/driftwing.6.in "${dist}/driftwing.6" @ONLY)
configure_file(dist/${DRIFTWING_APP_ID}.metainfo.xml.in "${dist}/${DRIFTWING_APP_ID}.metainfo.xml"
               @ONLY)
configure_file(dist/copyright.in "${dist}/copyright" @ONLY)

# The manual and the changes compressed as Debian keeps them (no name or
# time in the gzip header, so the same sources give the same bytes); the
# icons the web page has, drawn by its script.
add_custom_command(OUTPUT "${dist}/driftwing.6.gz"
  COMMAND gzip -9nf -k "${dist}/driftwing.6"
  DEPENDS "${dist}/driftwing.6" VERBATIM)
# The changes go in Debian's changelog form, made from CHANGELOG.md.
add_custom_command(OUTPUT "${dist}/changelog.gz"
  COMMAND python3 "${PROJECT_SOURCE_DIR}/scripts/debian_changelog.py"
          "${PROJECT_SOURCE_DIR}/CHANGELOG.md" "${DRIFTWING_MAINTAINER}" "${dist}/changelog"
  COMMAND gzip -9nf "${dist}/changelog"
  DEPENDS "${PROJECT_SOURCE_DIR}/CHANGELOG.md" "${PROJECT_SOURCE_DIR}/scripts/debian_changelog.py"
  VERBATIM)
set(icon_sizes 192 512)
set(icons)
foreach(size ${icon_sizes})
  list(APPEND icons "${dist}/icons/icon-${size}.png")
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND python3 "${PROJECT_SOURCE_DIR}/web/make_site.py" --icons "${dist}"
  DEPENDS "${PROJECT_SOURCE_DIR}/web/make_site.py"
  COMMENT "Drawing the icons" VERBATIM)
add_custom_target(driftwing_dist ALL DEPENDS "${dist}/driftwing.6.gz" "${dist}/changelog.gz" ${icons})

install(TARGETS driftwing RUNTIME DESTINATION "${DRIFTWING_INSTALL_BINDIR}")
install(FILES dist/${DRIFTWING_APP_ID}.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size ${icon_sizes})
  install(FILES "${dist}/icons/icon-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME ${DRIFTWING_APP_ID}.png)
endforeach()
install(FILES "${dist}/${DRIFTWING_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${dist}/driftwing.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${dist}/copyright" "${dist}/changelog.gz" NOTICES.md
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The Debian package: driftwing_VERSION_ARCH.deb in the build folder
# (scripts/package.sh builds it in a tree of its own, with Debian's flags). Its
# libraries' dependencies come from the program (dpkg-shlibdeps); the font
# it draws with is one more.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME driftwing)
set(CPACK_PACKAGE_VENDOR "The Driftwing authors")
set(CPACK_PACKAGE_CONTACT "${DRIFTWING_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DRIFTWING_HOME_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wrap-around space-combat arcade game")
set(CPACK_PACKAGE_DESCRIPTION "One ship in a wrap-around arena, always flying forward: turn it left
or right, and its guns fire on their own. 100 levels of enemy ships and
bases, with upgrades between levels, in English and Russian. It plays with
the mouse, the keyboard, touch or a game controller, and keeps nothing
between runs; its advertisement is simulated, with no network.")
include(CPack)
