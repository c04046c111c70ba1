# Installed as a Linux program and its libraries are: the program in bin, the three shared
# libraries with their headers, a CMake package and a pkg-config file each, and the program's data
# in share/plankora. The program finds its data there from the folder above its own.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PK_INCLUDE_ROOT ${CMAKE_INSTALL_INCLUDEDIR}/plankora)
# The packages find the prefix from where they lie, so the tree may be moved whole.
file(RELATIVE_PATH PK_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
file(RELATIVE_PATH PK_CONFIG_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/cmake/package /prefix)
set(PK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/plankora)

set(pk_lib_rpath "$ORIGIN")
set(pk_bin_rpath "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
set_target_properties(pk_platform_core pk_platform_concurrency nestrel quillet vaultkeep PROPERTIES
                      INSTALL_RPATH "${pk_lib_rpath}")
set_target_properties(plankora PROPERTIES INSTALL_RPATH "${pk_bin_rpath}")
install(TARGETS plankora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS pk_platform_core pk_platform_concurrency nestrel quillet vaultkeep
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The headers the libraries' own headers reach, under one root of their own.
foreach(folder platform/core platform/concurrency Vaultkeep Quillet Optimization)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/ DESTINATION ${PK_INCLUDE_ROOT}/${folder}
          FILES_MATCHING PATTERN "*.h")
endforeach()

# One package per library: name, library file, what it links, what it needs first.
function(pk_install_package package library description)
  cmake_parse_arguments(ARG "CONCURRENCY" "" "" ${ARGN})
  set(PK_PACKAGE ${package})
  set(PK_LIBRARY ${library})
  set(PK_DESCRIPTION "${description}")
  set(PK_PACKAGE_LINKS "Plankora::platform_core")
  set(PK_PACKAGE_DEPENDENCIES "")
  set(PK_PACKAGE_NEEDS_CONCURRENCY OFF)
  set(PK_PC_REQUIRES "")
  set(PK_PC_LIBS "-lpk_platform_core")
  if(ARG_CONCURRENCY)
    set(PK_PACKAGE_NEEDS_CONCURRENCY ON)
    set(PK_PACKAGE_LINKS "Plankora::platform_concurrency;Plankora::platform_core")
    set(PK_PACKAGE_DEPENDENCIES "find_dependency(TBB)\nfind_dependency(Boost)")
    string(APPEND PK_PACKAGE_LINKS ";Boost::headers")
    set(PK_PC_REQUIRES "tbb")
    set(PK_PC_LIBS "-lpk_platform_concurrency -lpk_platform_core")
  endif()
  set(config ${CMAKE_BINARY_DIR}/package/${package}Config.cmake)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/LibraryConfig.cmake.in ${config} @ONLY)
  write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/${package}ConfigVersion.cmake
                                   VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${config} ${CMAKE_BINARY_DIR}/package/${package}ConfigVersion.cmake
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/${package})
  set(pc ${CMAKE_BINARY_DIR}/package/${library}.pc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/library.pc.in ${pc} @ONLY)
  install(FILES ${pc} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

pk_install_package(Nestrel nestrel "Guillotine cutting layout engine" CONCURRENCY)
pk_install_package(Quillet quillet "XML writer")
pk_install_package(Vaultkeep vaultkeep "Check-out and check-in of a shared master file")

# The program's data.
get_property(pk_default_materials_file GLOBAL PROPERTY PK_DEFAULT_MATERIALS_FILE)
get_property(pk_sound_files GLOBAL PROPERTY PK_SOUND_FILES)
install(FILES ${pk_default_materials_file} ${pk_sound_files} DESTINATION ${PK_DATA_DIR})

get_property(pk_manual_files GLOBAL PROPERTY PK_MANUAL_FILES)
install(FILES ${pk_manual_files} DESTINATION ${PK_DATA_DIR}/Manual)

# The desktop entry, the project files' MIME type and the icon in the hicolor sizes.
get_property(pk_desktop_file GLOBAL PROPERTY PK_DESKTOP_FILE)
get_property(pk_icons_folder GLOBAL PROPERTY PK_ICONS_FOLDER)
install(FILES ${pk_desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/plankora-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME plankora.xml)
install(DIRECTORY ${pk_icons_folder}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# A Debian package of the same tree.
set(CPACK_PACKAGE_NAME plankora)
set(CPACK_PACKAGE_VENDOR "Plankora")
set(CPACK_PACKAGE_CONTACT "Plankora developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cutting layouts, bills of materials and proposals for woodworking shops")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's own libraries are found beside each other, not among the system's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/platform/core ${CMAKE_BINARY_DIR}/platform/concurrency
    ${CMAKE_BINARY_DIR}/Optimization ${CMAKE_BINARY_DIR}/Quillet ${CMAKE_BINARY_DIR}/Vaultkeep)
include(CPack)
