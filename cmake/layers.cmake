# The layers of src/, the one list that the build, the include folders and the
# include check all read. The layer of a file is its folder: each folder of
# src/ is one layer and one library, and sees its own headers and those of
# the layers named for it here, all of them below it:
#
#   app                                   top: main(), start-up, the main loop
#   editor  help  files  chords           the features, side by side
#   core                                  what every feature shares
#   music                                 the chord maths, the chart, the database
#   storage                               files and the system calls
#   formats                               bytes in, values out, a block at a time
#   piece                                 the document and its history
#   console                               screen, keyboard, terminal
#   text                                  code page 437, UTF-8 and the file-error
#                                         type; every layer sees it
#
# The formats make no system call: the layers that read files (music, files,
# app) take the blocks from storage and hand them to the formats' readers.
# Storage and the formats know nothing of each other.

# The features, side by side: none sees another.
set(FRETIX_FEATURES editor help files chords)

# What each layer sees below itself.
set(FRETIX_SEES_text "")
set(FRETIX_SEES_console text)
set(FRETIX_SEES_piece text)
set(FRETIX_SEES_formats text piece)
set(FRETIX_SEES_storage text)
set(FRETIX_SEES_music text formats storage)
set(FRETIX_SEES_core text console piece storage formats)
set(FRETIX_SEES_editor text console piece storage formats core)
set(FRETIX_SEES_help text console piece storage formats core)
set(FRETIX_SEES_files text console piece storage formats core)
set(FRETIX_SEES_chords text console piece storage formats core music)
set(FRETIX_SEES_app text console piece storage formats music core ${FRETIX_FEATURES})

# Every layer, bottom up: the order they are built in.
set(FRETIX_LAYERS text console piece formats storage music core ${FRETIX_FEATURES} app)
