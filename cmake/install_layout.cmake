# Where the game's files go and how the executable finds them.
#
# Install tree (Debian's games layout, under any prefix or DESTDIR):
#   games/ovenrush                      the executable
#   lib/games/ovenrush/ovenrush-sdl.so  the SDL module, off the library path
#   share/games/ovenrush/sprites/       the art
#   share/games/ovenrush/locale/        translation catalogs (ovr_install_catalog)
# Build tree: the module beside the executable, and the data folder
# ovenrush-data/ beside it (its sprites/ a link to the source tree's art).
#
# Only paths relative to the executable's folder are compiled in, so the same
# tree works wherever it is put; the SDL module and the executable also share
# a build identity that the loader compares before loading the module.
include(GNUInstallDirs)

set(OVR_INSTALL_BINDIR games CACHE STRING "Executable folder, under the prefix")
set(OVR_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/ovenrush CACHE STRING "Game data folder, under the prefix")
set(OVR_INSTALL_MODULEDIR lib/games/ovenrush CACHE STRING "SDL module folder, under the prefix")
# The reverse-DNS id of the menu entry, the AppStream file and the icons.
set(OVR_APP_ID example.ovenrush.OvenRush)
set(OVR_ICON_SIZES 48 64 128 256)

# The relative paths from the executable's folder; any prefix gives the same.
file(RELATIVE_PATH ovr_data_from_bin /prefix/${OVR_INSTALL_BINDIR} /prefix/${OVR_INSTALL_DATADIR})
file(RELATIVE_PATH ovr_module_from_bin /prefix/${OVR_INSTALL_BINDIR} /prefix/${OVR_INSTALL_MODULEDIR})
target_compile_definitions(ovr_app PRIVATE OVR_DATA_FROM_BIN="${ovr_data_from_bin}"
                                           OVR_MODULE_FROM_BIN="${ovr_module_from_bin}")

# The build identity: a per-tree salt mixed with what makes two builds
# incompatible. Give OVR_BUILD_SALT for a reproducible build.
if(NOT OVR_BUILD_SALT)
  string(RANDOM LENGTH 16 ALPHABET 0123456789abcdef ovr_salt)
  set(OVR_BUILD_SALT ${ovr_salt} CACHE STRING "Mixed into the build identity shared by the executable and its SDL module")
endif()
string(TOUPPER "${CMAKE_BUILD_TYPE}" ovr_type)
string(SHA256 ovr_identity "${OVR_BUILD_SALT}|${PROJECT_VERSION}|${CMAKE_BUILD_TYPE}|${CMAKE_CXX_COMPILER_ID}|\
${CMAKE_CXX_COMPILER_VERSION}|${CMAKE_CXX_FLAGS}|${CMAKE_CXX_FLAGS_${ovr_type}}|${OVR_WITH_SDL}")
string(SUBSTRING ${ovr_identity} 0 32 OVR_BUILD_IDENTITY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/ovr_build_identity.h.in ${CMAKE_BINARY_DIR}/generated/ovr_build_identity.h
               @ONLY)
target_include_directories(ovr_app PUBLIC ${CMAKE_BINARY_DIR}/generated)

# The build tree's data folder. Programs built in other folders of the tree
# (tests, benchmarks) get a link to it beside them: ovr_link_build_data().
set(OVR_BUILD_DATA_DIR ${CMAKE_BINARY_DIR}/ovenrush-data)
file(MAKE_DIRECTORY ${OVR_BUILD_DATA_DIR})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/sprites ${OVR_BUILD_DATA_DIR}/sprites SYMBOLIC)
function(ovr_link_build_data dir)
  if(NOT dir STREQUAL CMAKE_BINARY_DIR)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${OVR_BUILD_DATA_DIR} ${dir}/ovenrush-data SYMBOLIC)
  endif()
endfunction()

# Translation catalogs: FILE (a compiled .mo) goes to
# share/games/ovenrush/locale/LANG/LC_MESSAGES/ovenrush.mo in the install
# tree; in the build tree the rule that makes it writes it to
# ${OVR_BUILD_DATA_DIR}/locale/LANG/LC_MESSAGES/ovenrush.mo.
function(ovr_install_catalog lang file)
  install(FILES ${file} DESTINATION ${OVR_INSTALL_DATADIR}/locale/${lang}/LC_MESSAGES RENAME ovenrush.mo)
endfunction()

function(ovr_install_game)
  install(TARGETS ovenrush RUNTIME DESTINATION ${OVR_INSTALL_BINDIR})
  if(TARGET ovenrush-sdl)
    # Read-only for all but its owner: the loader refuses a module others can write.
    install(TARGETS ovenrush-sdl LIBRARY DESTINATION ${OVR_INSTALL_MODULEDIR}
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/sprites DESTINATION ${OVR_INSTALL_DATADIR}
          FILES_MATCHING PATTERN "*.svg")

  # The menu entry, its AppStream description, the icons and the man page.
  set(pkg ${CMAKE_SOURCE_DIR}/packaging)
  configure_file(${pkg}/${OVR_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${OVR_APP_ID}.metainfo.xml @ONLY)
  configure_file(${pkg}/ovenrush.6.in ${CMAKE_BINARY_DIR}/packaging/ovenrush.6 @ONLY)
  install(FILES ${pkg}/${OVR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${OVR_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  install(FILES ${pkg}/icons/ovenrush.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
          RENAME ${OVR_APP_ID}.svg)
  foreach(size IN LISTS OVR_ICON_SIZES)
    install(FILES ${pkg}/icons/ovenrush-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps RENAME ${OVR_APP_ID}.png)
  endforeach()
  install(FILES ${CMAKE_BINARY_DIR}/packaging/ovenrush.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endfunction()
