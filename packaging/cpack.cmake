# Packs a staged tree as a deb or an rpm. scripts/package passes the tree, the version and the description.
set(CPACK_PACKAGE_NAME quorvel-desktop)
set(CPACK_PACKAGE_VERSION "$ENV{PACKAGE_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "$ENV{PACKAGE_FILE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "$ENV{PACKAGE_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "A desktop workspace for the Quorvel coding agent.")
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_CONTACT "Quorvel <support@quorvel.example>")
set(CPACK_INSTALLED_DIRECTORIES "$ENV{PACKAGE_TREE};usr")
set(CPACK_THREADS 0)

# Both tools work out the libraries. These lines add what is loaded or started at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "glib-networking, ca-certificates")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "git, pkexec, fonts-inter")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_RPM_PACKAGE_REQUIRES "glib-networking, ca-certificates")

set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_GROUP Development/Tools)
set(CPACK_RPM_PACKAGE_LICENSE Proprietary)
set(CPACK_RPM_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications /usr/share/icons /usr/share/icons/hicolor /usr/share/licenses)
# The bundled libraries are private, the CLI's scripts need no system interpreter, and nothing bundled is rewritten.
# rpmbuild's database and scratch files go with the build, not into the packager's home and /var/tmp.
set(CPACK_RPM_SPEC_MORE_DEFINE "
%define __requires_exclude ^lib(simdjson|sodium)
%define __requires_exclude_from ^/usr/lib/quorvel-desktop/cli/
%define __provides_exclude_from ^/usr/lib/quorvel-desktop/
%define __os_install_post %{nil}
%define _build_id_links none
%define _dbpath %{_topdir}/rpmdb
%define _tmppath %{_topdir}")
