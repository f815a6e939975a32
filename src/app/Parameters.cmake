# The parameters dialog, the protection code and the code-entry dialog.
find_package(PkgConfig REQUIRED)
# GLOBAL: the libraries are defined one folder up, where a folder-local imported target is unknown.
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)

target_sources(sentarix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogResults.h
  ${CMAKE_CURRENT_LIST_DIR}/ParametersTexts.h
  ${CMAKE_CURRENT_LIST_DIR}/ProtectionCode.h ${CMAKE_CURRENT_LIST_DIR}/ProtectionCode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParameterChecks.h ${CMAKE_CURRENT_LIST_DIR}/ParameterChecks.cpp
)
target_link_libraries(sentarix_core PUBLIC PkgConfig::SODIUM)

target_sources(sentarix_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MessageBoxes.h ${CMAKE_CURRENT_LIST_DIR}/MessageBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Passwordfrm.h ${CMAKE_CURRENT_LIST_DIR}/Passwordfrm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneralSettingsFrm.h ${CMAKE_CURRENT_LIST_DIR}/GeneralSettingsFrm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChangeParameters.h ${CMAKE_CURRENT_LIST_DIR}/ChangeParameters.cpp
)
