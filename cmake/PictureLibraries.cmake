# SPDX-License-Identifier: GPL-3.0-or-later
# The libraries the picture readers and writers call themselves
# (document/*Rows.cpp and the encoders), as one target, picture_libraries,
# for the program and the picture fuzz target alike. The readers read rows
# straight into the picture, with the declared size checked first.
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(TIFF REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp libwebpdemux)
# libmng ships no pkg-config file.
find_path(MNG_INCLUDE_DIR libmng.h REQUIRED)
find_library(MNG_LIBRARY mng REQUIRED)
add_library(picture_libraries INTERFACE)
target_include_directories(picture_libraries SYSTEM INTERFACE ${MNG_INCLUDE_DIR})
target_link_libraries(picture_libraries INTERFACE JPEG::JPEG PNG::PNG TIFF::TIFF PkgConfig::WEBP ${MNG_LIBRARY})
