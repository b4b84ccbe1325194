// The objects of space 10: scenery overlays of the 3D locations, the objects of the pages, the
// close-up overlays, the two 3D props and the two page-wide hot-spot objects. One table of set-up
// steps in declaration order; presentations and hot spots are numbered in the order of their
// steps, and every hot spot's first parameter is its index within its object.
#include <cstdio>
#include <cstring>

#include "game/script/10/aGameZone_10.h"
#include "game/script/aLightTuning.h"

namespace space10 {
namespace {

// Both kinds of hot-spot step hand this one value to ObjAddAcc, so a table row has no way to ask
// for a different one.
constexpr int kAllInput = 0x3FC00000;
// kLayer is the default for images, hot spots and runs, and is fixed for models and for Spots. Ani
// always uses kOver. The tables pass a literal such as 0, 10002, 65534 or 65536 where none of the
// three fits.
constexpr int kLayer = 10000, kOver = 10001, kTop = 65535;

// The kind decides how the runner reads the rest of a step. A new kind needs both a maker function
// below and a case in aStepRunner::Step; that switch has no default, so a kind without a case
// would be passed over without effect.
enum aOp { kObj, kPre, kImg, kAni, kSpot, kKey, kShow, kModel, kFrames, kSpots };
// One table row. The members after op have defaults, so a maker fills in what its kind needs and
// the rest stays null or zero. The runner reads the values back by bare index, so a maker and its
// case in Step must change together.
struct aStep {
    aOp op;
    // A full picture name for kImg, a base name without extension for kAni, a printf format taking
    // one int for kFrames, and null for the other kinds.
    const char* name = nullptr;
    // Nine is exactly what the two largest kinds, kAni and kSpot, fill; a tenth value would not
    // compile.
    int v[9] = {};
    // kAni keeps its timing value in f[0]; kModel keeps x, y and z here.
    float f[3] = {};
};

// Opens an object: the steps after it belong to this id until the next Obj, and presentations and
// hot spots count from 0 again. Splitting one object's steps over two Obj rows with the same id
// would therefore reuse numbers 0, 1 and so on.
constexpr aStep Obj(int id, int flag) { return {kObj, nullptr, {id, flag}}; }
// A new presentation of the current object.
constexpr aStep Pre() { return {kPre}; }
// An image of the current presentation (top-left x, y) in locations first .. last.
constexpr aStep Img(const char* name, int x, int y, int first, int last = 0, int layer = kLayer) {
    // A last of 0 stands for "the same as first", so Img("lens.tga", 0, 0, 109638, 0, kTop) covers
    // 109638 to 109638. The layer comes after last, which is why rows that only want another layer
    // still write that 0.
    return {kImg, name, {x, y, layer, first, last ? last : first}};
}
// A frame animation of the current presentation: its id, base name, frame image type, frames,
// timing value and mode bits.
constexpr aStep Ani(int id, const char* base, int type, int frames, float timing, int mode, int x, int y, int first) {
    // The parameter order differs from the stored order: timing moves to f, and mode follows the
    // frame count directly. An animation is bound to the single location first, which is stored as
    // both ends of its range.
    return {kAni, base, {id, type, frames, mode, x, y, kOver, first, first}, {timing}};
}
// A hot spot of the current object; its first parameter is its index.
constexpr aStep Spot(int l, int t, int r, int b, bool on, int cursor, int first, int last = 0, int priority = kLayer) {
    // As with Img, a last of 0 means one location. A true range is written out: the leave strip of
    // 100013 gives 109641 and 109642 and so serves both pages with one hot spot. A spot made with
    // on = false still takes up an index.
    return {kSpot, nullptr, {l, t, r, b, on ? 1 : 0, cursor, priority, first, last ? last : first}};
}
// The key of the last hot spot made.
constexpr aStep Key(int key) { return {kKey, nullptr, {key}}; }
// The current presentation shown at once.
constexpr aStep Show() { return {kShow}; }
// A 3D model instance as the current presentation, placed at (x, y, z).
constexpr aStep Model(int instance, int first, int last, float x, float y, float z) {
    // Here last has no shorthand: both ends go through as written, so a last of 0 would not be
    // replaced by first.
    return {kModel, nullptr, {instance, first, last}, {x, y, z}};
}
// A run of `count` images, the k-th showing frame `frame0` + k of the format in location
// `first` + k x `locationStep`; each in a new presentation (fresh) or added to the presentations
// of the run before.
constexpr aStep Frames(const char* format, int frame0, int count, int x, int y, int first, int locationStep, bool fresh,
                       int layer = kLayer) {
    // With fresh off, the k-th image joins the k-th presentation of the latest fresh run. In
    // 100046 the first run makes presentations 0 to 8 on page 109614, and the next three add
    // frames 0 to 8 to the same nine in 100504, 100101 and 100004. One presentation number thus
    // stands for the same frame in all four places. A joining run must not be longer than the
    // fresh run it follows.
    return {kFrames, format, {frame0, count, x, y, first, locationStep, fresh ? 1 : 0, layer}};
}
// A run of `count` hot spots of one rectangle, switched on, the k-th on page `first` + k.
constexpr aStep Spots(int l, int t, int r, int b, int cursor, int count, int first) {
    // The pages must be consecutive: 8 from 109630 gives 109630 to 109637. In 100046 and 100048
    // this run holds the object's first hot spots, so hot spot k lies on page 109630 + k. A spot
    // that must start switched off has to be written as a single Spot.
    return {kSpots, nullptr, {l, t, r, b, cursor, count, first}};
}

// The strip that leaves a page (answering the ACTION key too) and the full-screen catch-all.
const aStep kPageObjects[] = {
    Obj(105020, 1), Spot(0, 530, 799, 599, true, 8, 109599, 109900, 65536), Key(-2),
    Obj(105025, 1), Spot(0, 0, 800, 600, true, 1, 109599, 109999),
};

// The reels' spinning stages run at these timings; their still symbols follow.
#define REEL_SPIN(id, base, x, y)                                    \
    Pre(), Ani(id, base, 1, 10, 90, 5, x, y, 109611), Pre(), Ani(id, base, 1, 10, 35, 5, x, y, 109611), \
        Pre(), Ani(id, base, 1, 10, 10, 5, x, y, 109611)

// Position is identity here: a Pre or Spot put into the middle of an object renumbers those behind
// it, so add new ones at the end of the object's block. For the same reason a bare Pre() matters:
// in 100038 it is presentation 1 and keeps the next image at 2. Hot spots that share a rectangle,
// such as 1 and 2 of 100010, are told apart by index alone. REEL_SPIN takes presentations 0 to 2,
// so the still symbols of 100004 are 3 and 4, and those of 100006 are 3 to 6.
const aStep kObjects[] = {
    Obj(105022, 0),
    Pre(), Img("a10s00c03l01.eki", 643, 403, 100003), Img("a10s00c04s01.0000.eki", 191, 360, 100004),
    Img("a10s00c06l01.eki", 335, 331, 100006), Img("a10s00c07l01.eki", 490, 313, 100007),
    Img("a10s01c01l01.eki", 254, 268, 100101),
    Pre(), Img("a10s00c03l02.eki", 659, 400, 100003), Img("a10s00c04l03.eki", 191, 360, 100004),
    Img("a10s01c01l02.eki", 287, 281, 100101), Img("a10s05c01l03b.eki", 0, 132, 100504, 0, kOver),
    Img("a10s00c06l02.eki", 387, 331, 100006),
    Obj(105021, 0),
    Pre(), Img("a10s00c04l04.eki", 302, 370, 100004), Img("a10s01c02l01.eki", 0, 219, 100102),
    Obj(100028, 1),
    Pre(), Img("a10s05c01l01.eki", 189, 287, 100504, 0, kOver),
    Pre(), Img("a10s05c02l01.eki", 399, 307, 109613, 0, kOver),
    Spot(414, 308, 566, 352, true, 10, 109613),
    Obj(100047, 1),
    Pre(), Img("a10s05c02l02.tga", 0, 0, 109903, 0, kTop),
    Pre(), Img("a10s05c02l03.tga", 0, 0, 109904, 0, kTop),
    Spot(377, 148, 441, 245, true, 11, 109613), Spot(377, 148, 441, 245, false, 11, 109613),
    Spot(0, 530, 799, 599, true, 8, 109903, 0, kTop), Spot(0, 530, 799, 599, true, 8, 109904, 0, kTop),
    Obj(100046, 1),
    Frames("a10s05c03s01.%04d.eki", 0, 9, 125, 162, 109614, 0, true),
    Frames("a10s05c01s01.%04d.eki", 0, 9, 405, 273, 100504, 0, false, kOver),
    Frames("a10s01c01s01.%04d.eki", 0, 9, 257, 269, 100101, 0, false),
    Frames("a10s00c04s02.%04d.eki", 0, 9, 191, 360, 100004, 0, false),
    Spots(315, 75, 475, 215, 6, 8, 109630),
    Obj(105023, 0),
    Pre(), Img("a10s00c04l01.eki", 504, 368, 100004), Img("a10s00c07l03.eki", 693, 327, 100007),
    Obj(105024, 0),
    Pre(), Img("a10s01c04l02_2.eki", 263, 307, 100105, 0, kOver),
    Pre(), Img("a10s01c04l02_0.eki", 211, 293, 100105, 0, kOver),
    Pre(), Img("a10s01c04l02_4.eki", 344, 324, 100105, 0, kOver),
    Pre(), Img("a10s01c04l02_6.eki", 483, 366, 100105, 0, kOver),
    Pre(), Img("a10s01c04l02_1.eki", 237, 298, 100105, 0, kOver),
    Pre(), Img("a10s01c04l02_3.eki", 298, 314, 100105, 0, kOver),
    Pre(), Img("a10s01c04l02_5.eki", 406, 340, 100105, 0, kOver),
    Pre(), Img("a10s01c04l02_7.eki", 641, 401, 100105, 0, kOver),
    Pre(), Img("a10s00c04l02.eki", 530, 376, 100004, 0, kOver), Img("a10s01c04l02.eki", 120, 286, 100105, 0, kOver),
    Obj(100016, 0),
    Frames("a10s01p07s02.%04d.bmp", 0, 8, 298, 340, 109630, 1, true),
    Obj(100048, 1),
    Frames("a10s01p07s01.%04d.bmp", 0, 8, 251, 0, 109630, 1, true),
    Spots(255, 25, 530, 200, 6, 8, 109630),
    Obj(100043, 1),
    Frames("a10s01c01s02.%04d.eki", 1, 3, 86, 419, 100101, 0, true),
    Obj(100004, 0),
    REEL_SPIN(100007, "a10s04p02s01", 352, 236),
    Pre(), Img("a10s04p02s01.0010.bmp", 333, 233, 109611), Pre(), Img("a10s04p02s01.0011.bmp", 333, 233, 109611),
    Obj(100005, 0),
    REEL_SPIN(100008, "a10s04p02s02", 394, 236),
    Pre(), Img("a10s04p02s02.0010.bmp", 391, 231, 109611), Pre(), Img("a10s04p02s02.0011.bmp", 391, 231, 109611),
    Obj(100006, 0),
    REEL_SPIN(100009, "a10s04p02s03", 434, 234),
    Pre(), Img("a10s04p02s03.0002.bmp", 434, 227, 109611), Pre(), Img("a10s04p02s03.0006.bmp", 434, 227, 109611),
    Pre(), Img("a10s04p02s03.0010.bmp", 434, 227, 109611), Pre(), Img("a10s04p02s03.0011.bmp", 434, 227, 109611),
    Obj(100008, 5),
    Pre(), Img("a10s04p02s04_handle.bmp", 129, 101, 109611),
    Spot(130, 85, 234, 189, false, 6, 109611), Spot(273, 111, 581, 191, true, 12, 109611, 0, kTop),
    Obj(100015, 1),
    Spot(225, 114, 269, 190, true, 7, 109611),
    Obj(100007, 1),
    Pre(), Img("a10s04p02s04_coin.0005.bmp", 536, 258, 109611),
    Pre(), Ani(100006, "a10s04p02s04_coin", 1, 4, 12.5f, 6, 536, 258, 109611),
    Spot(527, 252, 575, 295, false, 10, 109611),
    Obj(100020, 1),
    Pre(), Img("a10s04p02l03.bmp", 335, 470, 109611),
    Spot(330, 462, 430, 534, false, 10, 109611),
    Obj(100019, 1),
    Pre(), Img("a10s04p02l02.bmp", 330, 455, 109611),
    Pre(), Img("a10s04p02l05.tga", 0, 0, 109910, 0, kTop), Show(),
    Spot(326, 455, 494, 529, false, 10, 109611), Spot(253, 200, 533, 395, true, 12, 109910, 0, kTop),
    Spot(0, 530, 799, 599, true, 8, 109910, 0, kTop),
    Obj(100018, 1),
    Pre(), Img("a10s04p02l01.bmp", 451, 484, 109611),
    Spot(450, 478, 486, 510, false, 10, 109611),
    Obj(100017, 1),
    Pre(), Img("a10s04p01l02.bmp", 53, 262, 109610), Pre(), Img("a10s04p01l03.bmp", 39, 256, 109610),
    Pre(), Img("a10s04p01l04.bmp", 33, 257, 109610),
    Spot(15, 242, 103, 305, true, 10, 109610), Spot(15, 242, 103, 305, false, 10, 109610),
    Spot(15, 242, 103, 305, false, 10, 109610), Spot(15, 242, 103, 305, false, 7, 109610),
    Obj(100021, 1),
    Pre(), Img("a10s04p02l04.bmp", 369, 485, 109611),
    Spot(354, 474, 454, 536, false, 10, 109611),
    Obj(100039, 1),
    Pre(), Ani(100015, "a10s02c05s01_left", 7, 14, 12.5f, 6, 4, 181, 100205), Img("a10s02c05l02.eki", 1, 153, 100205),
    Pre(), Ani(100015, "a10s02c05s01_left", 7, 14, 12.5f, 10, 4, 181, 100205),
    Obj(100038, 1),
    Pre(), Img("a10s02c05l01.eki", 298, 151, 100205),
    Pre(),
    Pre(), Img("a10s02p02s01.0001.eki", 0, 0, 100701),
    Pre(), Ani(100011, "a10s02p02s01", 7, 8, 12.5f, 6, 0, 0, 100701),
    Pre(), Ani(100014, "a10s02p02s01", 7, 8, 12.5f, 10, 0, 0, 100701),
    Obj(100037, 1),
    Frames("a10s02p01s01.%04d.bmp", 1, 6, 323, 100, 109601, 0, true),
    Pre(),
    Obj(100001, 1),
    Pre(), Img("a10s02p10l01.bmp", 220, 379, 109618), Pre(), Img("a10s02p10l02.bmp", 220, 367, 109618),
    Pre(), Img("a10s02p10l04.bmp", 0, 0, 109643), Pre(), Img("a10s02p10l05.bmp", 286, 263, 109643),
    Pre(), Img("a10s02p10l06.bmp", 111, 30, 109643), Pre(), Img("a10s02p10l07.bmp", 111, 120, 109643),
    Spot(239, 382, 343, 484, true, 6, 109618), Spot(330, 510, 360, 524, false, 10, 109618),
    Spot(258, 472, 334, 535, false, 11, 109618), Spot(280, 301, 472, 361, false, 7, 109643),
    Spot(133, 86, 537, 323, false, 10, 109643), Spot(0, 530, 799, 599, true, 8, 109643, 0, kTop),
    Spot(288, 327, 696, 450, false, 12, 109643, 0, kTop), Spot(239, 382, 343, 484, false, 6, 109618),
    Obj(100003, 1),
    Pre(), Img("a10s02p10l03.tga", 0, 0, 109905, 0, kTop),
    Spot(389, 484, 457, 544, true, 11, 109618), Spot(472, 45, 720, 408, true, 12, 109905, 0, kTop),
    Spot(0, 530, 799, 599, true, 8, 109905, 0, kTop),
    Obj(100027, 1),
    Pre(), Img("a10s04p02l06.bmp", 444, 418, 109643),
    Spot(139, 67, 451, 340, false, 10, 109643),
    Obj(100026, 1),
    Pre(), Img("a10s02p02l02.bmp", 444, 418, 109618),
    Spot(317, 511, 361, 551, false, 10, 109618, 0, 10002),
    Obj(100033, 1),
    Pre(), Img("a10s02p10l08.bmp", 381, 295, 109618),
    Spot(401, 326, 493, 382, true, 10, 109618, 0, 10002),
    Obj(100042, 5),
    Frames("a10s02p03s01.%04d.bmp", 1, 24, 517, 309, 109603, 0, true),
    Spot(510, 310, 742, 362, true, 3, 109603),
    Obj(100041, 5),
    Frames("a10s02p03s02.%04d.bmp", 1, 24, 521, 370, 109603, 0, true),
    Spot(515, 383, 743, 431, true, 3, 109603),
    Obj(100040, 5),
    Frames("a10s02p03s03.%04d.bmp", 1, 24, 479, 435, 109603, 0, true),
    Spot(515, 453, 751, 503, true, 3, 109603),
    Obj(100010, 1),
    Pre(), Img("a10s02p03l01.bmp", 562, 114, 109603),
    Spot(580, 127, 672, 292, false, 1, 109603), Spot(580, 127, 672, 292, false, 6, 109603),
    Spot(580, 127, 672, 292, false, 6, 109603), Spot(550, 127, 640, 292, false, 6, 109603),
    Spot(327, 261, 511, 315, false, 12, 109604, 0, kTop),
    Obj(100025, 1),
    Pre(), Img("a10s02p04l01.bmp", 188, 433, 109604), Pre(), Img("a10s02p04l02.bmp", 186, 431, 109604),
    Spot(338, 459, 486, 515, true, 7, 109604), Spot(338, 459, 486, 515, false, 10, 109604),
    Spot(340, 490, 485, 535, false, 7, 109604),
    Obj(100012, 1),
    Pre(), Img("a10s02p07l01.bmp", 99, 352, 109607),
    Spot(192, 416, 596, 550, true, 6, 109607, 0, 10001), Spot(476, 448, 800, 600, false, 6, 109607),
    Obj(100024, 1),
    Pre(), Img("a10s02p07l02.bmp", 379, 460, 109607),
    Spot(390, 463, 454, 517, true, 10, 109607),
    Obj(100034, 1),
    Pre(), Img("a10s02p07l03.bmp", 287, 451, 109607),
    Spot(291, 465, 351, 508, true, 10, 109607),
    Obj(100011, 1),
    Pre(), Img("a10s02p06l01.bmp", 223, 344, 109606), Pre(), Img("a10s02c07l02.bmp", 339, 373, 100207),
    Spot(304, 83, 352, 155, true, 7, 109606),
    Obj(100023, 1),
    Pre(), Img("a10s02p06l02.bmp", 223, 344, 109606), Pre(), Img("a10s02p06l03.tga", 0, 0, 109906, 0, kTop),
    Spot(451, 364, 483, 532, false, 6, 109606), Spot(0, 530, 799, 599, true, 8, 109906, 0, 65536),
    Spot(95, 206, 711, 374, true, 12, 109906, 0, 65536),
    Obj(100014, 1),
    Pre(), Img("a10s02p05l01.bmp", 252, 277, 109605), Img("a10s02p05l12.bmp", 168, 129, 109605),
    Pre(), Img("a10s02p05l02.bmp", 0, 0, 109605),
    Spot(177, 145, 217, 376, true, 7, 109605), Spot(0, 530, 799, 599, false, 8, 109605),
    Obj(100013, 1),
    Pre(), Img("a10s02p05l02.bmp", 0, 0, 109605), Pre(), Img("a10s02p05l03.bmp", 0, 0, 109605),
    Pre(), Img("a10s02p05l06.bmp", 237, 208, 109605, 0, 10002),
    Spot(396, 284, 536, 441, false, 7, 109605, 0, 10001), Spot(212, 291, 524, 452, false, 7, 109640, 0, 10001),
    Spot(0, 530, 799, 599, false, 8, 109641, 109642, 10001), Spot(0, 530, 799, 599, false, 8, 109605, 0, 10001),
    Obj(100032, 1),
    Pre(), Img("a10s02p05l04.bmp", 295, 229, 109641), Pre(), Img("a10s02p05l08.bmp", 236, 229, 109641),
    Pre(), Img("a10s02p05l11.bmp", 204, 133, 109641, 0, kOver),
    Spot(348, 249, 576, 386, false, 10, 109641), Spot(352, 277, 414, 318, false, 7, 109641),
    Spot(547, 348, 623, 444, false, 10, 109641),
    Obj(100029, 1),
    Pre(), Img("a10s02p05l09.tga", 0, 0, 109901, 0, 65534),
    Spot(348, 249, 576, 386, false, 10, 109901), Spot(0, 530, 799, 599, true, 8, 109901),
    Spot(208, 64, 612, 478, true, 12, 109901),
    Obj(100030, 1),
    Pre(), Img("a10s02p05l05.bmp", 295, 209, 109641, 0, kOver), Pre(), Img("a10s02p05l10.tga", 0, 0, 109902, 0, 65534),
    Pre(), Img("a10s02p05l08.bmp", 236, 229, 109641, 0, kOver),
    Spot(322, 263, 514, 436, false, 10, 109641), Spot(0, 530, 799, 599, true, 8, 109902, 0, kTop),
    Spot(203, 33, 587, 523, false, 12, 109902, 0, kTop),
    Obj(100031, 1),
    Pre(), Img("a10s02p05l06.bmp", 237, 208, 109641, 0, 10002), Pre(), Img("a10s02p05l07.bmp", 236, 277, 109641),
    Pre(), Img("a10s02p05l08.bmp", 236, 229, 109641),
    Spot(224, 274, 320, 395, false, 10, 109641), Spot(224, 274, 320, 395, false, 10, 109641),
    Spot(224, 274, 320, 395, false, 10, 109641),
    Obj(100044, 1),
    Pre(), Img("a10s04p01l01.tga", 0, 0, 109907, 0, kTop),
    Spot(327, 410, 579, 559, true, 11, 109610), Spot(0, 530, 799, 599, true, 8, 109907, 0, kTop),
    Spot(280, 59, 596, 532, true, 12, 109907, 0, kTop),
    Obj(100045, 1),
    Pre(), Img("a10s04p03l02.bmp", 0, 5, 109612), Pre(), Img("a10s04p03l04.tga", 0, 0, 109908, 0, kTop),
    Spot(391, 165, 483, 230, false, 7, 109612),
    Obj(100022, 1),
    Pre(), Img("a10s04p03l03.tga", 0, 0, 109909, 0, kTop),
    Spot(450, 504, 570, 584, true, 7, 109908), Spot(0, 530, 799, 599, false, 8, 109909, 0, kTop),
    Obj(100002, 1),
    Pre(), Img("a10s04p03l01.bmp", 0, 7, 109612),
    Spot(504, 233, 624, 379, true, 7, 109612), Spot(0, 530, 799, 599, false, 8, 109612, 0, kTop),
    Obj(100035, 1),
    Pre(), Ani(100001, "a10s00c05s01", 7, 15, 12.5f, 6, 0, 0, 100005),
    Pre(), Img("a10s00c05s01.0001.eki", 0, 0, 100005), Ani(100002, "a10s00c05s01", 7, 15, 12.5f, 10, 0, 0, 100005),
    Pre(), Img("a10s00c05s01.0016.eki", 0, 0, 100005), Img("a10s00c01l01.eki", 126, 303, 100001),
    Img("a10s00c02l01.eki", 486, 316, 100002), Img("a10s00c03l03.eki", 416, 373, 100003),
    Img("a10s00c08l01.eki", 505, 249, 100008), Img("a10s00c07l02.eki", 415, 305, 100007),
    Pre(), Img("a10s02c07l03.eki", 648, 258, 100207), Show(),
    Obj(100036, 1),
    Pre(), Img("A10S02C04S01.0016.eki", 110, 312, 100204), Ani(100003, "a10s02c04s01", 7, 15, 12.5f, 6, 110, 312, 100204),
    Pre(), Img("A10S02C04S01.0001.eki", 110, 312, 100204), Ani(100004, "a10s02c04s01", 7, 15, 12.5f, 10, 110, 312, 100204),
};
#undef REEL_SPIN

// The tombstone and the shovel.
const aStep kProps[] = {
    Obj(100049, 1), Pre(), Model(0x32000013, kSpaceBase, 109599, 1095, 149, 119),
    Obj(100050, 1), Pre(), Model(0x3200002B, kSpaceBase, 109599, 1043, 150, 185),
};

// The steeple body's overlays, and on the lens page the lens, the enlarged picture placed off
// the screen, four empty presentations and three hot spots.
const aStep kLens[] = {
    Obj(105027, 0),
    Pre(), Img("a10s03c01l01.eki", 133, 437, 100301), Img("a10s03c02l01.eki", 336, 256, 100302),
    Img("a10s03c03l01.eki", 371, 272, 100303), Img("a10s03c04l01.eki", 377, 279, 100304),
    Img("a10s03c05l01.eki", 343, 421, 100305),
    Pre(), Img("lens.tga", 0, 0, 109638, 0, kTop),
    Pre(), Img("a10s03c07_big.bmp", 801, 601, 109638, 0, 0),
    Pre(), Pre(), Pre(), Pre(),
    Spot(40, 40, 760, 475, true, 1, 109638, 0, kTop), Spot(358, 155, 375, 170, true, 1, 109638, 0, kTop),
    Spot(381, 154, 400, 160, true, 1, 109638, 0, kTop),
};

// ".tga" pictures are added with flag word 4, every other picture with 9.
int ImageFlags(const char* name) {
    const size_t n = std::strlen(name);
    // The length test comes first so that a name shorter than four characters is not read from
    // before its start. The comparison is case-sensitive: "lens.tga" gives 4, while an ending
    // ".TGA" would give 9.
    return n >= 4 && std::strcmp(name + n - 4, ".tga") == 0 ? 4 : 9;
}

// Plays a table against the story interface. It keeps its own count of presentations and hot spots
// instead of asking the interface, and it does not look at any answer, so a refused call still
// moves the count on. Each Declare function makes a new runner for its table; no current object
// carries over, and a table has to begin with Obj.
class aStepRunner {
public:
    // Only a reference is kept, so the interface must outlive the runner; the Declare functions
    // use the runner as a temporary within one call.
    explicit aStepRunner(aStoryApi& s) : s_(s) {}

    // Taking the array by reference lets the compiler supply the row count, so tables need no end
    // marker and no separate length.
    template <size_t N>
    void Run(const aStep (&steps)[N]) {
        for (const aStep& t : steps) Step(t);
    }

private:
    // The presentation is passed in rather than taken from the counter, because a joining run
    // writes to earlier presentations and not just to the newest one.
    void Image(const char* name, int p, int x, int y, int layer, int first, int last) {
        s_.ObjPreAddImg(object_, p, name, ImageFlags(name), x, y, layer, first, last);
    }
    void Step(const aStep& t) {
        const int* v = t.v;
        switch (t.op) {
            case kObj:
                s_.AddObj(v[0], v[1]);
                // Both counters restart with the object, but runBase_ does not. A run with fresh
                // off is therefore only meaningful after a fresh run within the same object.
                object_ = v[0], presentations_ = 0, spots_ = 0;
                break;
            // The counter holds how many presentations exist, so the current one is the count
            // minus 1. An image, animation, model or Show step placed before the object's first
            // Pre would address presentation -1.
            case kPre: s_.ObjAddPre(object_), ++presentations_; break;
            case kImg: Image(t.name, presentations_ - 1, v[0], v[1], v[2], v[3], v[4]); break;
            case kAni:
                // The base name has no extension for ImageFlags to test, so the flag word 9 is
                // written out and the frame image type travels separately in v[1].
                s_.ObjPreAddAni(object_, presentations_ - 1, v[0], t.name, v[1], v[4], v[5], v[6], 9, v[2], t.f[0], v[3], 1,
                                v[7], v[8]);
                break;
            case kSpot:
                // The count before the increment is the new spot's index and goes in as its first
                // parameter, with 0 as the second. In 100008 the switched-off spot gets 0 and the
                // switched-on one gets 1.
                s_.ObjAddAcc(object_, kAllInput, v[0], v[1], v[2], v[3], v[4], v[5], spots_++, 0, v[6], v[7], v[8]);
                break;
            // Applies to the newest hot spot, so a Key row must come after its Spot and before the
            // next one. After a Spots run it would reach just the last spot of that run.
            case kKey: s_.ObjAccSetKey(object_, spots_ - 1, v[0]); break;
            // Shows the newest presentation and leaves the others as they are: in 100019 it is
            // number 1, the overlay on 109910, and in 100035 number 3, the picture in 100207.
            case kShow: s_.ObjPreSho(object_, presentations_ - 1); break;
            case kModel:
                s_.ObjPreAdd3D(object_, presentations_ - 1, v[0], kLayer, v[1], v[2]);
                // The position belongs to the presentation that the line above has just given its
                // model, so the two calls stay in this order.
                s_.ObjPreSetPos(object_, presentations_ - 1, t.f[0], t.f[1], t.f[2]);
                break;
            case kFrames: {
                // A fresh run records the count before adding anything, which is the number its
                // first image will get. A joining run leaves the base alone and so lands on the
                // earlier presentations.
                if (v[6]) runBase_ = presentations_;
                // Room for 63 characters; snprintf cuts a longer name instead of overrunning. The
                // buffer is rewritten for each frame, so the pointer passed on holds that frame's
                // name only during the call.
                char name[64];
                for (int k = 0; k < v[1]; ++k) {
                    // The presentation has to exist before its image is added, so a fresh run
                    // makes it first; a joining run makes none.
                    if (v[6]) s_.ObjAddPre(object_), ++presentations_;
                    // The number in the name starts at frame0 while the presentation starts at the
                    // base: for 100043, frames 0001 to 0003 become presentations 0 to 2.
                    std::snprintf(name, sizeof name, t.name, v[0] + k);
                    // A step of 0 keeps the whole run in one location. With step 1, the eight
                    // images of 100016 go to 109630 for k = 0 up to 109637 for k = 7.
                    const int location = v[4] + k * v[5];
                    Image(name, runBase_ + k, v[2], v[3], v[7], location, location);
                }
                break;
            }
            case kSpots:
                // The index comes from the same counter as single spots, so a run and single spots
                // can be mixed in one object without clashing.
                for (int k = 0; k < v[5]; ++k)
                    s_.ObjAddAcc(object_, kAllInput, v[0], v[1], v[2], v[3], 1, v[4], spots_++, 0, kLayer, v[6] + k,
                                 v[6] + k);
                break;
        }
    }

    aStoryApi& s_;
    // The id of the current object, 0 before the first Obj; how many presentations and hot spots
    // it has so far; and the presentation at which the latest fresh run began.
    int object_ = 0, presentations_ = 0, spots_ = 0, runBase_ = 0;
};

}  // namespace

// GameInit runs this before DeclareObjects, so 105020 and 105025 are declared ahead of the objects
// in the large table.
void DeclarePageObjects(aStoryApi& s) { aStepRunner(s).Run(kPageObjects); }

void DeclareObjects(aStoryApi& s) { aStepRunner(s).Run(kObjects); }

// Reads dMag, so the panel's position must be set beforehand; GameInit does that in its first
// lines, which puts the marker at (1092, 169, -17).
void DeclareProps(aStoryApi& s) {
    aStepRunner(s).Run(kProps);
    // The panel's marker stands at the panel's current position.
    constexpr int kMarker = 105019;
    // The marker is declared by hand because its position is known only at run time, while the
    // table rows are constants.
    s.AddObj(kMarker, 0);
    s.ObjAddPre(kMarker);
    s.ObjPreAdd3D(kMarker, 0, 0x32000005, kLayer, kSpaceBase, 109599);
    // The position is copied once, here; a later change of dMag does not move the marker through
    // this call.
    s.ObjPreSetPos(kMarker, 0, dMag.x, dMag.y, dMag.z);
}

// In object 105027 the body overlays are presentation 0, the lens 1, the enlarged picture 2 and
// the empty ones 3 to 6; the hot spots are 0 to 2. The enlarged picture starts at (801, 601), just
// outside the 800 by 600 page, and on layer 0.
void DeclareLens(aStoryApi& s) { aStepRunner(s).Run(kLens); }

}  // namespace space10
