# zen_add_test_clip(<target> <output>): a 30 s clip (colour bars and a 440 Hz tone, a keyframe every
# second) made by the build with ffmpeg, never downloaded; <target> is the custom target that makes it.
find_program(ZEN_FFMPEG ffmpeg REQUIRED)
function(zen_add_test_clip target output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${ZEN_FFMPEG} -v error -y
      -f lavfi -i testsrc=size=320x240:rate=25:duration=30
      -f lavfi -i sine=frequency=440:sample_rate=44100:duration=30
      -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 25
      -c:a aac -b:a 64k -shortest -movflags +faststart ${output}
    COMMENT "Making the test clip ${output}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${output})
endfunction()
