# Which headers each library shows. Headers are named from the top of the tree
# ("recio/statements.h"), and every target has the top of the tree as its
# include folder, so that a compiler's message or an editor names a header
# where it lives. What a target may include is recorded beside it: the files of
# its own folder, and of every library it links the headers that library
# shows. The test include_boundaries (cmake/check_includes.cmake) reads every
# file of the tree's libraries and programs against that record and fails on a
# reach into another library's internals ("recio/unit.h" from draws/), or from
# one command's folder of draws/ into another's. (The tests and the benchmark
# are not held to it: they see the whole tree.)

set_property(GLOBAL PROPERTY LOTTERY_BOUNDED_TARGETS "")

function(lottery_bounded target)
  get_property(bounded GLOBAL PROPERTY LOTTERY_BOUNDED_TARGETS)
  if(NOT target IN_LIST bounded)
    set_property(GLOBAL APPEND PROPERTY LOTTERY_BOUNDED_TARGETS ${target})
  endif()
endfunction()

# The target owns the whole folder (its own sources' folder), and with PUBLIC
# its users may include any file of it too.
function(lottery_sees_folder target scope folder)
  lottery_bounded(${target})
  set_property(TARGET ${target} APPEND PROPERTY LOTTERY_OWN_FOLDERS ${folder})
  if(scope STREQUAL "PUBLIC")
    set_property(TARGET ${target} APPEND PROPERTY LOTTERY_SHOWN ${folder}/)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
endfunction()

# The library's users may include these headers of its folder, and no other.
function(lottery_shows_headers target folder)
  lottery_bounded(${target})
  foreach(header IN LISTS ARGN)
    set_property(TARGET ${target} APPEND PROPERTY LOTTERY_SHOWN ${folder}/${header})
  endforeach()
  target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
endfunction()

# The target and its users may include what `library` shows without linking
# it (the layouts name the record services' types; a test links a stand-in).
function(lottery_passes_on target library)
  set_property(TARGET ${target} APPEND PROPERTY LOTTERY_PASSES_ON ${library})
endfunction()

# Each folder beneath `folder` (a command of lottery-draws) may include the
# files at the top of `folder` and its own, never another's; the top includes
# none of them.
set_property(GLOBAL PROPERTY LOTTERY_APART_FOLDERS "")
function(lottery_keeps_subfolders_apart folder)
  set_property(GLOBAL APPEND PROPERTY LOTTERY_APART_FOLDERS ${folder})
endfunction()

# What the users of `target` may include: what it shows, and what the
# libraries show that it passes on to them (linked PUBLIC or INTERFACE).
function(lottery_shown_by target out)
  set(result "")
  if(TARGET ${target})
    get_property(shown TARGET ${target} PROPERTY LOTTERY_SHOWN)
    get_property(passed TARGET ${target} PROPERTY LOTTERY_PASSES_ON)
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    list(APPEND result ${shown})
    foreach(library IN LISTS links passed)
      if(NOT library MATCHES "^\\$<" AND TARGET ${library})
        lottery_shown_by(${library} more)
        list(APPEND result ${more})
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Written when every target is made: for each bounded target its files and
# what they may include, for the test to read.
function(lottery_write_header_boundaries)
  set(top ${PROJECT_SOURCE_DIR})
  get_property(bounded GLOBAL PROPERTY LOTTERY_BOUNDED_TARGETS)
  # A file listed by a target belongs to it, whichever folder it lies in.
  set(listed "")
  foreach(target IN LISTS bounded)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(files_${target} "")
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${top})
      list(APPEND files_${target} ${path})
      list(APPEND listed ${path})
    endforeach()
  endforeach()
  set(text "")
  foreach(target IN LISTS bounded)
    get_property(own TARGET ${target} PROPERTY LOTTERY_OWN_FOLDERS)
    set(files ${files_${target}})
    set(allowed "")
    foreach(folder IN LISTS own)
      list(APPEND allowed ${folder}/)
      file(GLOB_RECURSE found RELATIVE ${top} ${top}/${folder}/*.h ${top}/${folder}/*.cpp)
      foreach(path IN LISTS found)
        if(NOT path MATCHES "_test" AND NOT path IN_LIST listed)
          list(APPEND files ${path})
        endif()
      endforeach()
    endforeach()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    get_property(passed TARGET ${target} PROPERTY LOTTERY_PASSES_ON)
    foreach(library IN LISTS links passed)
      lottery_shown_by(${library} shown)
      list(APPEND allowed ${shown})
    endforeach()
    list(REMOVE_DUPLICATES files)
    list(REMOVE_DUPLICATES allowed)
    string(APPEND text "list(APPEND targets ${target})\nset(files_${target} \"${files}\")\nset(allowed_${target} \"${allowed}\")\n")
  endforeach()
  get_property(apart GLOBAL PROPERTY LOTTERY_APART_FOLDERS)
  string(APPEND text "set(apart_folders \"${apart}\")\n")
  file(WRITE ${PROJECT_BINARY_DIR}/header_boundaries.cmake "${text}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL lottery_write_header_boundaries)
