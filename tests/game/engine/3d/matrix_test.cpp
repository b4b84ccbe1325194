/*
 * Checks matrix products, the eye point taken back from a view matrix, vector helpers, the two
 * fill functions and the string atoms. A matrix is sixteen floats row after row, with the
 * translation in elements 12 to 14, and a vector multiplies from the left. Rounded results are
 * compared with a small tolerance, and values that come out exact are compared exactly. The tests
 * share no state but the string table, which the last one empties before and after its checks.
 */
#include <gtest/gtest.h>

#include "game/engine/3d/mMatrix.h"
#include "game/engine/3d/xStrings.h"

namespace {

// Nothing checks the length of the list: a seventeenth value would be written past the matrix, so
// callers pass exactly sixteen.
mMatrix Rows(std::initializer_list<float> v) {
    mMatrix m;
    int i = 0;
    for (float f : v) m.m[i++] = f;
    return m;
}

void ExpectNear(const mMatrix& a, const mMatrix& b) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "element " << i;
}

TEST(W3dMatrix, ProductsAreRowVectorProducts) {
    const mMatrix a = Rows({1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1});
    const mMatrix b = Rows({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 10, 0, 0, 1});
    mMatrix ab;
    mMatrix::Product(ab, a, b);
    // Row 0 of a is (1, 2, 0, 0), so row 0 of the product is 1 * (0, 1, 0, 0) + 2 * (-1, 0, 0, 0)
    // = (-2, 1, 0, 0). With the factors swapped it would be (0, 1, 0, 0).
    ExpectNear(ab, Rows({-2, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 6, 3, 10, 1}));
    mMatrix post = a;
    post.PostMultiplyBy(b);
    ExpectNear(post, ab);
    mMatrix pre = b;
    pre.PreMultiply(a);
    ExpectNear(pre, ab);
    mMatrix self = a;
    // The output is also both inputs, so a product written element by element into its target
    // would read values it had already replaced.
    mMatrix::Product(self, self, self);
    mMatrix aa;
    mMatrix::Product(aa, a, a);
    ExpectNear(self, aa);
}

TEST(W3dMatrix, InverseTranslationIsTheEyePoint) {
    // A view matrix of a camera at (3, -2, 7) turned 90 degrees about y.
    mMatrix view;
    view.RotateEuler2(0, 90, 0);
    const float eye[3] = {3, -2, 7};
    // The translation is minus the eye point times the rotation, which makes eye * view zero in x,
    // y and z.
    for (int j = 0; j < 3; ++j)
        view.m[12 + j] = -(eye[0] * view.m[j] + eye[1] * view.m[4 + j] + eye[2] * view.m[8 + j]);
    float out[4];
    view.GetInverseTranslation(out);
    EXPECT_NEAR(out[0], 3, 1e-4f);
    EXPECT_NEAR(out[1], -2, 1e-4f);
    EXPECT_NEAR(out[2], 7, 1e-4f);
    EXPECT_EQ(out[3], 0.0f);
    Vec4 p;
    Vec4::Transform(p, eye, view);
    EXPECT_NEAR(p.x, 0, 1e-4f) << "the eye maps to the view origin";
    EXPECT_NEAR(p.z, 0, 1e-4f);
    EXPECT_EQ(p.w, 1.0f);
}

TEST(W3dMatrix, TransposeTranslateAndVectors) {
    mMatrix r;
    r.RotateEuler2(30, 40, 50);
    mMatrix t;
    t.Transpose3(r);
    mMatrix rt;
    mMatrix::Product(rt, r, t);
    mMatrix id;
    id.Identity();
    ExpectNear(rt, id);
    mMatrix m;
    m.RotateEuler2(0, 0, 90);  // x axis turned onto y
    // The offset goes through the rotation already in m, so (2, 0, 0) arrives as (0, 2, 0).
    m.Translate(2, 0, 0);
    EXPECT_NEAR(m.m[12], 0, 1e-5f);
    EXPECT_NEAR(m.m[13], 2, 1e-5f);
    Vec3 a{1, 2, 3}, b{-1, 0, 1}, out;
    Vec3::Add(out, a, b);
    Vec3::Scale(out, out, 0.5f);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.z, 2.0f);
    EXPECT_EQ(Vec3::LengthSquared(a), 14.0f);
}

TEST(W3dMatrix, FillIntsWritesOneValue) {
    struct Case {
        int count;
        int written;
    } cases[] = {{4, 4}, {3, 3}, {0, 0}, {-2, 0}};
    for (const Case& c : cases) {
        // The sevens are sentinels: a write past the requested count shows up as a changed word.
        int32_t words[6] = {7, 7, 7, 7, 7, 7};
        const float value = 0.5f;
        float* f = reinterpret_cast<float*>(words);
        float* end = FillInts(f, &value, c.count);
        EXPECT_EQ(end - f, c.written);
        for (int i = 0; i < 6; ++i) {
            if (i < c.written) { EXPECT_EQ(f[i], 0.5f); }
            else EXPECT_EQ(words[i], 7);
        }
    }
}

TEST(W3dMatrix, SetComponentsWritesFromTheStartAndStopsAtZ) {
    struct Case {
        int count, start;
        Vec3 expected;
    } cases[] = {
        {0, 0, {9, 9, 9}},  // the scripts' clear: count 0 is all three
        {1, 0, {9, 2, 3}},  {2, 1, {1, 9, 9}}, {5, 1, {1, 9, 9}},  // never past z
        {3, 2, {1, 2, 9}},  {1, 3, {1, 2, 3}}, {2, -1, {1, 2, 3}}, {-1, 0, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Vec3 v{1, 2, 3};
        Vec3::SetComponents(v, 9, c.count, c.start);
        EXPECT_EQ(v.x, c.expected.x) << "count " << c.count << " start " << c.start;
        EXPECT_EQ(v.y, c.expected.y) << "count " << c.count << " start " << c.start;
        EXPECT_EQ(v.z, c.expected.z) << "count " << c.count << " start " << c.start;
    }
    Vec3 v{1, 2, 3};
    Vec3::Clear(v);
    EXPECT_EQ(Vec3::LengthSquared(v), 0.0f);
}

TEST(W3dStrings, AtomsAreSharedUntilFreed) {
    xStrings::FreeAll();
    // b is made from a temporary buffer, so its equality with a cannot come from two literals
    // sharing one address.
    const xString a("wood.tga"), b(std::string("wood.tga").c_str()), c("stone.tga");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_STREQ(a.Text(), "wood.tga");
    EXPECT_EQ(xStrings::Count(), 2);
    EXPECT_TRUE(xString().IsNull());
    EXPECT_STREQ(xString().Text(), "");
    xStrings::FreeAll();
    EXPECT_EQ(xStrings::Count(), 0);
}

}  // namespace
