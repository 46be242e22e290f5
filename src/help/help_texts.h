// The texts of the three help pages.
#pragma once

#include "core/frame.h"

namespace fretix {

// Holds the rows of three help pages as compile-time tables; the pager keeps references to them,
// so they need static storage. Each table has twelve rows, with {0, ""} for a blank one, and only
// the heading gives a third value. Case inside the brackets matters: [c] and [C] are different
// keys, as are [S] on the first page and [s] on the second.
inline constexpr FrameRows kHelpPage1 = {{
    {26, "*Useful Edit keys*", 2},
    {1, "Arrows - Movement"},
    {1, "[PGUP] - Jump backward 1 staff"},
    {1, "[PGDN] - Jump foreward 1 staff"},
    {1, "[HOME] - Jump to first note on that line"},
    {2, "[END] - Jump to last note on that line"},
    {0, "[SPACE] - Erase note"},
    {4, "[S] - 'Chord Solver' suggests possible chords from formations"},
    {4, "[c] - 'Chord Mode' turns off automatic cursor advance"},
    {4, "[C] - 'Chord Maker' Loads chord from data file"},
    {4, "[e] - Erase all"},
    {4, "[q] - quit"},
}};

// The rows that begin with 10 continue the [o] entry above them.
inline constexpr FrameRows kHelpPage2 = {{
    {26, "*Useful File keys*", 2},
    {0, ""},
    {4, "[s] - Save work to a .FTX file readable by FRETIX only"},
    {0, ""},
    {4, "[l] - Load a .FTX file previously saved with [s]"},
    {0, ""},
    {4, "[o] - Output work to ASCII tablature file. This file is in"},
    {10, "text format and can be edited using any text editor."},
    {10, "If the filename you choose already exists you can add"},
    {10, "most recent work to the existing file."},
    {0, ""},
    {0, ""},
}};

// This page is also shown alone as the tab legend, so it has to make sense without the other two.
inline constexpr FrameRows kHelpPage3 = {{
    {17, "*Supported ASCII TAB Functions*", 2},
    {4, "[~] - Vibrato"},
    {0, "[b],[r] - 'b' for bend, 'r' for release (ex. '4b6r4')"},
    {4, "[t] - 't' for pick-hand tap (ex. 't6' or place above #)"},
    {0, "[h],[p] - 'h' for hammer-on ... 'p' for pull-off"},
    {10, "(ex. '4h6p4' play 4th hammer finger on 6th then pull"},
    {10, "of and let 4th ring out"},
    {4, "[/] - Slide up  (ex. '/6'  Slide finger up to 6th fret)"},
    {4, "[\\] - Slide down (Opposite of slide up)"},
    {4, "[x] - Mute.. note played with part of hand resting on string"},
    {4, "[|] - Measure line - draws line down all six strings"},
    {4, "[a] - Freestyle ASCII Edit - Allows any typable character"},
}};

}  // namespace fretix
