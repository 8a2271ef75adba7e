# The logic folders never include a header of Qt's widget or GUI modules, nor anything under gui/:
# windows and widgets live under src/gui only. Run by ctest as tst_LayerCheck.
#   cmake -DSOURCE_DIR=... -DWIDGETS_DIR=... -DGUI_DIR=... -P LayerCheck.cmake
set(logic_folders core platform files settings languages calendar reminders startup listview output internet cli)
set(faults "")
foreach(folder ${logic_folders})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/src/${folder}/*.h ${SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
      string(REGEX REPLACE "^(QtWidgets|QtGui)/" "" bare "${header}")
      if(header MATCHES "^gui/"
         OR EXISTS ${WIDGETS_DIR}/${bare} OR EXISTS ${GUI_DIR}/${bare}
         OR header MATCHES "^(QtWidgets|QtGui)(/|$)")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        list(APPEND faults "${shown}: ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Logic code includes window headers:\n  ${text}")
endif()
message(STATUS "1 passed, 0 failed")
