# The logic folders never include a header of Qt's widget or GUI modules, nor anything under gui/:
# windows and widgets live under src/gui only. A logic folder includes of the project only its own
# floor and the floors below it (src/LogicFolders.cmake, lowest first). Run by ctest as
# tst_LayerCheck.
#   cmake -DSOURCE_DIR=... -DWIDGETS_DIR=... -DGUI_DIR=... -P LayerCheck.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/src/LogicFolders.cmake)
file(GLOB project_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
list(FILTER project_folders EXCLUDE REGEX "\\.")
set(faults "")
foreach(folder ${VORNELLE_LOGIC_FOLDERS} cli)
  list(FIND VORNELLE_LOGIC_FOLDERS ${folder} floor)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/src/${folder}/*.h ${SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
      string(REGEX REPLACE "^(QtWidgets|QtGui)/" "" bare "${header}")
      string(REGEX REPLACE "/.*" "" first "${header}")
      list(FIND VORNELLE_LOGIC_FOLDERS "${first}" included_floor)
      set(fault FALSE)
      if(header MATCHES "^gui/"
         OR EXISTS ${WIDGETS_DIR}/${bare} OR EXISTS ${GUI_DIR}/${bare}
         OR header MATCHES "^(QtWidgets|QtGui)(/|$)")
        set(fault TRUE)
      elseif(floor GREATER_EQUAL 0 AND header MATCHES "/" AND first IN_LIST project_folders
             AND (included_floor LESS 0 OR included_floor GREATER floor))
        set(fault TRUE)
      endif()
      if(fault)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        list(APPEND faults "${shown}: ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that run up a floor (window headers in logic, a higher floor in a lower one):\n  ${text}")
endif()
message(STATUS "1 passed, 0 failed")
