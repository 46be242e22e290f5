# The layers of src/, the one list that the build, the include folders and the
# include check all read. Each layer sees its own headers and those of the
# layers named for it here, all of them below it:
#
#   console, core_pure  <  core  <  editor, help, files, chords (side by side)  <  app
#                  music (the chord tools' pure parts, under chords alone)
#
# core_pure is the part of core/ that is plain functions over bytes and files
# (the field reader, the number reader, the text-tab reader, the durable
# writer and the file helpers): it links nothing, so the pure parts above it
# link no console either.

# The features, side by side: none sees another.
set(FRETIX_FEATURES editor help files chords)

# The files of core/ (by name, without .h or .cpp) that form core_pure.
set(FRETIX_CORE_PURE
    bounded_lock
    byte_source
    durable_file
    field_reader
    file_descriptor
    file_error
    file_paths
    file_steps
    folder_lock
    line_entry_parse
    rounded_number
    system_calls
    tab_document
    tab_text
    tab_text_line
    temporary_files
    whole_file
    write_signals)

# The headers of console/ that are plain tables and inline functions over
# bytes, linking nothing (the code page): core_pure sees them, and so does
# every layer that sees core_pure, without the rest of the console.
set(FRETIX_CONSOLE_PLAIN cp437)

# What each layer sees below itself.
set(FRETIX_SEES_console "")
set(FRETIX_SEES_core_pure "")
set(FRETIX_SEES_core console core_pure)
set(FRETIX_SEES_music core_pure)
set(FRETIX_SEES_editor console core_pure core)
set(FRETIX_SEES_help console core_pure core)
set(FRETIX_SEES_files console core_pure core)
set(FRETIX_SEES_chords console core_pure core music)
set(FRETIX_SEES_app console core_pure core music ${FRETIX_FEATURES})

# Every layer, bottom up: the order they are built in.
set(FRETIX_LAYERS console core_pure core music ${FRETIX_FEATURES} app)

# The layer a source file of src/ belongs to: its folder's, except for the
# pure part of core/.
function(fretix_layer_of path out)
  get_filename_component(folder ${path} DIRECTORY)
  get_filename_component(folder ${folder} NAME)
  get_filename_component(name ${path} NAME_WE)
  if(folder STREQUAL core AND name IN_LIST FRETIX_CORE_PURE)
    set(folder core_pure)
  endif()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()
