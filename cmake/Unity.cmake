# Unity batches of our own.
#
# Every target below the checkout compiles its sources in batches of eight:
# a batch file in the build folder includes its sources, and the target
# compiles the batch files instead. CMake's own unity builds (before 3.32)
# write each batch with the absolute paths of its sources, so the text of a
# batch, and its key in the compiler cache, differs from clone to clone. Ours
# name each source relative to the batch file, so a clone in another folder
# (with its build folder at the same place in it) finds every batch in the
# cache.
#
# A source stands alone, as with CMake's rule, when it is not C++, when it has
# options, definitions or include folders of its own, or when it is marked
# SKIP_UNITY_BUILD_INCLUSION. A target marks itself LUMETRA_NO_UNITY to keep
# every source alone.
#
# Included from the top CMakeLists.txt after every target is defined.

set(LUMETRA_UNITY_BATCH_SIZE 8)

function(_lumetra_unity_stands_alone source dir result)
  set(alone OFF)
  if(NOT source MATCHES "\\.(cpp|cxx|cc)$")
    set(alone ON)
  else()
    foreach(p SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY COMPILE_OPTIONS COMPILE_DEFINITIONS
              COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(v ${source} DIRECTORY ${dir} ${p})
      if(v)
        set(alone ON)
        break()
      endif()
    endforeach()
  endif()
  set(${result} ${alone} PARENT_SCOPE)
endfunction()

function(_lumetra_unity_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(skip ${target} LUMETRA_NO_UNITY)
  get_target_property(src_dir ${target} SOURCE_DIR)
  get_target_property(bin_dir ${target} BINARY_DIR)
  if(skip)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    return()
  endif()

  set(kept)
  set(batched)
  foreach(s IN LISTS sources)
    if(s MATCHES "^\\$<")
      list(APPEND kept ${s})
      continue()
    endif()
    if(IS_ABSOLUTE ${s})
      set(abs ${s})
    else()
      set(abs ${src_dir}/${s})
    endif()
    _lumetra_unity_stands_alone(${abs} ${src_dir} alone)
    if(alone)
      list(APPEND kept ${abs})
    else()
      list(APPEND batched ${abs})
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()

  set(batch_dir ${bin_dir}/unity/${target})
  set(batches)
  set(index 0)
  set(in_batch 0)
  set(text "")
  foreach(abs IN LISTS batched)
    file(RELATIVE_PATH rel ${batch_dir} ${abs})
    string(APPEND text "#include \"${rel}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL LUMETRA_UNITY_BATCH_SIZE)
      set(batch ${batch_dir}/batch_${index}.cxx)
      file(CONFIGURE OUTPUT ${batch} CONTENT "// Sources of one batch of ${target}, named relative to this file.\n${text}" @ONLY)
      list(APPEND batches ${batch})
      math(EXPR index "${index} + 1")
      set(in_batch 0)
      set(text "")
    endif()
  endforeach()
  if(in_batch GREATER 0)
    set(batch ${batch_dir}/batch_${index}.cxx)
    file(CONFIGURE OUTPUT ${batch} CONTENT "// Sources of one batch of ${target}, named relative to this file.\n${text}" @ONLY)
    list(APPEND batches ${batch})
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
endfunction()

function(_lumetra_unity_directory dir)
  get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    _lumetra_unity_target(${t})
  endforeach()
  get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    # Only our own folders: GoogleTest's sources lie outside the checkout.
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${d} NORMALIZE inside)
    if(inside)
      _lumetra_unity_directory(${d})
    endif()
  endforeach()
endfunction()

if(LUMETRA_UNITY)
  _lumetra_unity_directory(${PROJECT_SOURCE_DIR})
endif()
