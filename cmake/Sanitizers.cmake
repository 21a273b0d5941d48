if(KAPELU_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# The threads of the reader under ThreadSanitizer (the tsan tree).
if(KAPELU_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
# The fuzz targets need coverage from every library they link, not just their own file.
if(KAPELU_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
