# Runs one scenario and compares what it printed with what is expected; on a difference it
# keeps the actual transcript beside the build and shows a unified diff.
# Each run starts in an empty folder of its own, so that a file it saves is always new.
set(work ${ACTUAL}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
execute_process(COMMAND ${EMULATOR} ${RUNNER} ${SCRIPT} WORKING_DIRECTORY ${work}
  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE code)
if(EMULATOR)
  string(REPLACE "\r\n" "\n" actual "${actual}")  # a Windows program ends its lines with CR LF
endif()

if(EXISTS ${EXPECTED}.stderr)
  file(READ ${EXPECTED}.stderr wanted)
  string(STRIP "${wanted}" wanted)
  string(FIND "${errors}" "${wanted}" at)
  if(NOT code EQUAL 2 OR at EQUAL -1)
    message(FATAL_ERROR "expected exit code 2 and '${wanted}', got ${code} and:\n${errors}")
  endif()
  return()
endif()

if(NOT code EQUAL 0)
  message(FATAL_ERROR "the runner exited with ${code}:\n${errors}")
endif()
# Where the operating system words a reason of its own, the Windows program has a transcript
# of its own.
set(transcript ${EXPECTED}.expected)
if(EMULATOR AND EXISTS ${EXPECTED}.windows.expected)
  set(transcript ${EXPECTED}.windows.expected)
endif()
file(READ ${transcript} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL}.actual "${actual}")
  execute_process(COMMAND diff -u ${transcript} ${ACTUAL}.actual)
  message(FATAL_ERROR "the transcript differs from ${transcript}")
endif()
