# GoogleTest for every folder of tests (tests/, draws/). It is looked for once,
# with its targets made global, so that the folder that comes first finds it
# for all; each folder then takes the discovery of its tests (GoogleTest's
# module, whose settings hold in the folder that includes it). Without
# GoogleTest the programs are built all the same and configuring says what to
# install; in CI (the environment variable CI set) the tests must be there, so
# its lack stops the configuration.
get_property(lottery_gtest_looked_for GLOBAL PROPERTY LOTTERY_GTEST_LOOKED_FOR)
if(NOT lottery_gtest_looked_for)
  set_property(GLOBAL PROPERTY LOTTERY_GTEST_LOOKED_FOR TRUE)
  find_package(GTest GLOBAL)
  if(NOT TARGET GTest::gtest_main)
    set(lottery_no_gtest "GoogleTest not found (Debian: apt-get install libgtest-dev, or bash .ci/ensure_packages.sh test)")
    if(DEFINED ENV{CI})
      message(FATAL_ERROR "The tests cannot be built: ${lottery_no_gtest}")
    endif()
    message(NOTICE "Tests left out: ${lottery_no_gtest}")
  endif()
endif()
if(TARGET GTest::gtest_main)
  include(GoogleTest)
endif()
