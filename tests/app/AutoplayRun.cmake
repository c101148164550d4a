# Runs the autopilot and holds it to what it claims: it exits 0 and its closing line is EXPECT_LAST, so a run
# that plays more or fewer variants than asked, or stops early, fails even when it exits 0.
# Usage: cmake -DEXE=tarnwick -DSTORE=file.db -DVARIANTS=N "-DEXPECT_LAST=Autoplay: LevelUnlocked N" -P AutoplayRun.cmake
foreach(var EXE STORE VARIANTS EXPECT_LAST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "AutoplayRun.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(
  COMMAND "${EXE}" --autoplay --variants "${VARIANTS}" --store "${STORE}" --fresh-store
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
message("${out}")
if(err)
  message("${err}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the autopilot exited with ${status}")
endif()

string(STRIP "${out}" trimmed)
string(REGEX REPLACE "^.*\n" "" last "${trimmed}")
if(NOT last STREQUAL EXPECT_LAST)
  message(FATAL_ERROR "the autopilot's closing line is \"${last}\", not \"${EXPECT_LAST}\"")
endif()
