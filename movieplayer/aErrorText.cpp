/*
 * Turns the library's negative error codes into fixed English texts by indexing a table with the
 * negated code.
 */
#include "movieplayer/aErrorLog.h"

namespace {

// The order is the code: the first entry belongs to -1. A new text goes at the end, together with
// a wider bound in aMovieErrorText.
const char* const kErrorTexts[] = {
    "BackBuffer is NULL",
    "FrontBuffer is NULL",
    "Wrong frame rate value",
    "File does not exist",
    "Can not Create aImageFileVexora object",
    "Can not Initialize aImageFileVexora object",
    "Wrong value for Sound Channels",
    "aVexoraCompression object does not exist",
    "Can not read Controls",
    "Can not read Sound",
    "Can not skip Sound",
    "Can not read Image",
    "Can not read T Control",
    "Wrong Control",
    "Can not get ID",
    "Can not Create aVexMov object",
    "Wrong ID",
    "Vexora Movie Pointer is NULL",
    "Sound channel has wrong value",
};

}  // namespace

const char* aMovieErrorText(int code) {
    if (code <= -1 && code >= -19) return kErrorTexts[-code - 1];
    return "Can not find that error";
}
