# The remote commands: the request protocol and the commands' logic (core), their dialogs (ui).
target_sources(sentarix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommandTexts.h
  ${CMAKE_CURRENT_LIST_DIR}/RequestRow.h ${CMAKE_CURRENT_LIST_DIR}/RequestRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerminalRequest.h ${CMAKE_CURRENT_LIST_DIR}/TerminalRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OperatorCode.h ${CMAKE_CURRENT_LIST_DIR}/OperatorCode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Commands.h ${CMAKE_CURRENT_LIST_DIR}/Commands.cpp
)
target_sources(sentarix_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommandDialogs.h ${CMAKE_CURRENT_LIST_DIR}/CommandDialogs.cpp
)
