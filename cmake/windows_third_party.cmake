# The libraries of lottery-draws in the Windows build, as imported targets with
# the names the Linux build finds:
#   CLI11::CLI11   Debian's headers (header-only)
#   lottery::csv   libcsv, built for Windows from Debian's source package
#   lottery::intl  the runtime of GNU gettext, built the same way
#   Boost::headers Debian's Boost headers, found by find_package(Boost)
#                  (Boost.Math is header-only)
#
# The two libraries are built at the first configure of the build tree by
# cmake/build_third_party.sh, into third-party/ of the build tree, and kept
# there. The headers of Debian's own packages are reached through a folder of
# links in the build tree, one link per library: the folder they lie in,
# /usr/include, also holds the build machine's C headers, and on the include
# path of the cross compiler those would stand in for Windows' own.

set(LOTTERY_THIRD_PARTY_DIR ${CMAKE_BINARY_DIR}/third-party)
execute_process(
  COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/build_third_party.sh
    ${LOTTERY_THIRD_PARTY_DIR} ${LOTTERY_MINGW_PREFIX} ${CMAKE_C_COMPILER}
  RESULT_VARIABLE lottery_third_party_failed)
if(lottery_third_party_failed)
  message(FATAL_ERROR "The libraries of lottery-draws could not be built for Windows (see above)")
endif()

set(lottery_linked_headers ${LOTTERY_THIRD_PARTY_DIR}/linked-headers)
file(MAKE_DIRECTORY ${lottery_linked_headers})
# A header folder of a Debian package, linked into the folder above by its name.
function(lottery_link_headers folder package)
  if(NOT IS_DIRECTORY /usr/include/${folder})
    message(FATAL_ERROR "lottery-draws for Windows needs /usr/include/${folder} (Debian: ${package})")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${lottery_linked_headers}/${folder} SYMBOLIC)
endfunction()

lottery_link_headers(CLI libcli11-dev)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${lottery_linked_headers})

# find_package(Boost) then finds the headers through the link, and makes
# Boost::headers of them, as on Linux; Boost's CMake files are the build
# machine's and are not asked.
if(IS_DIRECTORY /usr/include/boost)
  lottery_link_headers(boost libboost-dev)
  set(Boost_NO_BOOST_CMAKE ON)
  set(Boost_INCLUDE_DIR ${lottery_linked_headers})
endif()

add_library(lottery::csv STATIC IMPORTED)
set_target_properties(lottery::csv PROPERTIES
  IMPORTED_LOCATION ${LOTTERY_THIRD_PARTY_DIR}/lib/libcsv.a
  INTERFACE_INCLUDE_DIRECTORIES ${LOTTERY_THIRD_PARTY_DIR}/include)

add_library(lottery::intl STATIC IMPORTED)
set_target_properties(lottery::intl PROPERTIES
  IMPORTED_LOCATION ${LOTTERY_THIRD_PARTY_DIR}/lib/libintl.a
  INTERFACE_INCLUDE_DIRECTORIES ${LOTTERY_THIRD_PARTY_DIR}/include)
