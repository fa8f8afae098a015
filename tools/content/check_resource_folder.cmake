# Run by the build before the content generator's step (cmake -P): when the
# resource folder lacks its list "contents.txt" or any file the list names
# (the folder moved away, a file deleted, a run that stopped midway), it
# touches STAMP, which the generator's step depends on, so the build makes
# the folder again. A whole folder leaves STAMP as it was.
#
#   cmake -DRESOURCE_DIR=<build>/resource -DSTAMP=<file> -P check_resource_folder.cmake

set(list_file "${RESOURCE_DIR}/contents.txt")
set(whole TRUE)
if(NOT EXISTS "${STAMP}" OR NOT EXISTS "${list_file}")
  set(whole FALSE)
else()
  file(STRINGS "${list_file}" resources)
  foreach(resource IN LISTS resources)
    if(NOT EXISTS "${RESOURCE_DIR}/${resource}")
      set(whole FALSE)
      break()
    endif()
  endforeach()
endif()
if(NOT whole)
  message(STATUS "The resource folder ${RESOURCE_DIR} is not whole: it is made again")
  file(TOUCH "${STAMP}")
endif()
