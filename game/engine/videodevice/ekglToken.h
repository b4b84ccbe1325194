// Four-character tokens: the render layer's self-describing enumerators.
#pragma once

#include <bit>
#include <cstdint>
#include <numbers>

// A 32-bit tag whose four bytes, lowest address first, are four characters.
// Tokens are compared as 32-bit integers; "nils" stands for no value.
struct ekglToken {
    uint32_t value = 0;

    static constexpr ekglToken FromChars(char c0, char c1, char c2, char c3) {
        const uint32_t b0 = static_cast<uint8_t>(c0), b1 = static_cast<uint8_t>(c1),
                       b2 = static_cast<uint8_t>(c2), b3 = static_cast<uint8_t>(c3);
        ekglToken t;
        if constexpr (std::endian::native == std::endian::little)
            t.value = b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
        else
            t.value = b3 | (b2 << 8) | (b1 << 16) | (b0 << 24);
        return t;
    }

    // Blank-padded to four characters; longer texts are cut after four.
    static constexpr ekglToken FromText(const char* text) {
        char c[4] = {' ', ' ', ' ', ' '};
        for (int i = 0; text && i < 4 && text[i] != '\0'; ++i) c[i] = text[i];
        return FromChars(c[0], c[1], c[2], c[3]);
    }

    // n clamped to 0..9999 and written as four decimal digits with leading zeros.
    static constexpr ekglToken FromNumber(int n) {
        if (n < 0) n = 0;
        if (n > 9999) n = 9999;
        return FromChars(static_cast<char>('0' + n / 1000), static_cast<char>('0' + n / 100 % 10),
                         static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10));
    }

    // The character at position i (0..3) in memory order.
    constexpr char At(int i) const {
        const int shift = std::endian::native == std::endian::little ? 8 * i : 8 * (3 - i);
        return static_cast<char>((value >> shift) & 0xFF);
    }

    friend constexpr bool operator==(ekglToken a, ekglToken b) { return a.value == b.value; }
};

static_assert(sizeof(ekglToken) == 4);

// Geometry constants of the render layer.
inline constexpr double ekglHalfPi = std::numbers::pi / 2.0;  // asin(1)
inline constexpr double ekglPi = std::numbers::pi;            // acos(-1)
inline constexpr double ekglTwoPi = std::numbers::pi + std::numbers::pi;
inline constexpr double ekglSqrt2 = std::numbers::sqrt2;

// Shared token constants, each named after its text (trailing blanks dropped).
// EKGL_TOKEN_LIST(X) lists the 81 text-built ones in their order of definition.
inline constexpr ekglToken tk_nils = ekglToken::FromChars('n', 'i', 'l', 's');

#define EKGL_TOKEN(name, text) inline constexpr ekglToken tk_##name = ekglToken::FromText(text);
#define EKGL_TOKEN_LIST(X)                                                                          \
    X(frme, "frme") X(plte, "plte") X(rgba, "rgba") X(hsba, "hsba") X(rgb, "rgb") X(hsb, "hsb")     \
    X(uvi, "uvi") X(uv, "uv") X(redc, "redc") X(grnc, "grnc") X(bluc, "bluc") X(huec, "huec")       \
    X(satc, "satc") X(bric, "bric") X(alpc, "alpc") X(mskc, "mskc") X(gryc, "gryc")                 \
    X(dept, "dept") X(dist, "dist") X(stnc, "stnc") X(ndxc, "ndxc") X(blit, "blit")                 \
    X(linb, "linb") X(brsh, "brsh") X(poin, "poin") X(line, "line") X(tria, "tria")                 \
    X(trif, "trif") X(tril, "tril") X(quad, "quad") X(bgcl, "bgcl") X(bgdp, "bgdp")                 \
    X(fthr, "fthr") X(flin, "flin") X(fbil, "fbil") X(fani, "fani") X(plin, "plin")                 \
    X(pper, "pper") X(pprt, "pprt") X(pabu, "pabu") X(ppar, "ppar") X(pbln, "pbln")                 \
    X(pnor, "pnor") X(xxxx, "xxxx") X(xyyy, "xyyy") X(xsys, "xsys") X(xyzz, "xyzz")                 \
    X(xyzw, "xyzw") X(copy, "copy") X(tmap, "tmap") X(blrl, "blrl") X(blrh, "blrh")                 \
    X(mxcl, "mxcl") X(mxfl, "mxfl") X(dust, "dust") X(rain, "rain") X(disp, "disp")                 \
    X(mxwr, "mxwr") X(mxvw, "mxvw") X(mxpr, "mxpr") X(proj, "proj") X(prop, "prop")                 \
    X(pron, "pron") X(pror, "pror") X(mxt, "mxt") X(mxtx, "mxtx") X(mxtp, "mxtp")                   \
    X(mxcx, "mxcx") X(mxcp, "mxcp") X(mxbp, "mxbp") X(cli, "cli") X(clic, "clic")                   \
    X(clsp, "clsp") X(cldi, "cldi") X(clpn, "clpn") X(cmat, "cmat") X(mclr, "mclr")                 \
    X(cfo, "cfo") X(cfol, "cfol") X(cfoe, "cfoe") X(cfos, "cfos")
EKGL_TOKEN_LIST(EKGL_TOKEN)

// Numeric tokens, in their order of definition; "0110" is the primary port's kind.
inline constexpr ekglToken tk_0098 = ekglToken::FromNumber(98);
inline constexpr ekglToken tk_0101 = ekglToken::FromNumber(101);
inline constexpr ekglToken tk_0102 = ekglToken::FromNumber(102);
inline constexpr ekglToken tk_0104 = ekglToken::FromNumber(104);
inline constexpr ekglToken tk_0105 = ekglToken::FromNumber(105);
inline constexpr ekglToken tk_0110 = ekglToken::FromNumber(110);
inline constexpr ekglToken tk_0111 = ekglToken::FromNumber(111);
inline constexpr ekglToken tk_0114 = ekglToken::FromNumber(114);
inline constexpr ekglToken tk_0116 = ekglToken::FromNumber(116);
inline constexpr ekglToken tk_0122 = ekglToken::FromNumber(122);
inline constexpr ekglToken ekglNumberTokens[13] = {
    tk_0110, tk_0102, tk_0122, tk_0104, tk_0116, tk_0114, tk_0110,
    tk_0104, tk_0101, tk_0105, tk_0111, tk_0098, tk_0102};

#undef EKGL_TOKEN
