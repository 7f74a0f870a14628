/*
 * Draws the pictures a character is assembled from: heads and torsos in five views, then hand,
 * feet, shadow, weapons and muzzle flash. DrawParts runs the drawing functions for one skin and
 * pairs each picture with a name, and BodyFrame in the rig asks for body parts by those same
 * names. Each picture function fills its own Paint from back to front, so the order of its calls
 * decides what covers what, and gives the image away through Finish as its last step. Angled views
 * look to the right only, because the rig mirrors them for the left-hand facings.
 */
#include "tools/bodyparts_art/Sprites.h"

#include <cmath>

namespace ms::bpart {

namespace {

// Colours that stay the same for every skin; whatever varies between characters comes from Skin
// instead.
const Color kWhite = Rgb(0.96f, 0.96f, 0.94f);
const Color kEye = Rgb(0.12f, 0.1f, 0.14f);
const Color kMetal = Hex(0x8C939E);
const Color kGunMetal = Hex(0x4A4F5A);
const Color kGunDark = Hex(0x2E313A);
const Color kWood = Hex(0x8A5A33);
const Color kGold = Hex(0xE0B13A);
const Color kVisor = Hex(0xFF9E1F);
const Color kGlow = Hex(0x5AF2FF);

enum class View { Front, FrontSide, Side, BackSide, Back };
// The strings become the endings of the "Head_" and "Body_" names and must match the view names in
// the rig's FacingOf exactly. A misspelt one still compiles, but the rig would then ask for a part
// under a name that was not produced.
const std::pair<View, const char*> kViews[] = {{View::Front, "Front"},
                                               {View::FrontSide, "FrontSide"},
                                               {View::Side, "Side"},
                                               {View::BackSide, "BackSide"},
                                               {View::Back, "Back"}};

// Where the face is centred and how wide it shows for each view; 0 is straight at the viewer.
float FaceShift(View v) {
    // The shift is in world units to the right of the picture's centre. Back gives 0 because no
    // face is drawn there.
    switch (v) {
        case View::Front: return 0.0f;
        case View::FrontSide: return 0.7f;
        case View::Side: return 1.3f;
        case View::BackSide: return 2.15f;
        case View::Back: return 0.0f;
    }
    return 0.0f;
}

// `width` squeezes the eye sideways only, as a turned face would: at 0.7 the white is 0.322 units
// in half-width but still 0.6 in half-height. The zombie branch returns early, so the ordinary eye
// is never painted over the sunken one.
void Eye(Paint& p, Vec2 at, float width, const Skin& s) {
    if (s.style == Style::Zombie) {
        p.Ellipse(at, {0.55f * width, 0.6f}, Shade(s.skin, 0.45f));  // sunken socket
        p.Ellipse({at.x, at.y - 0.05f}, {0.28f * width, 0.3f}, Hex(0xF6E85A));
        p.Circle({at.x, at.y - 0.05f}, 0.1f, Hex(0x7A2A10));
        return;
    }
    p.Ellipse(at, {0.46f * width, 0.6f}, kWhite);
    p.Ellipse({at.x + 0.04f, at.y - 0.1f}, {0.3f * width, 0.42f}, kEye);
    // The glint sits up and to the left of the pupil, in line with the light that Paint's lit
    // shapes assume. It comes last, or the pupil would cover it.
    p.Circle({at.x - 0.08f * width, at.y + 0.08f}, 0.12f, Color::White());
}

void Ear(Paint& p, Vec2 at, const Skin& s) {
    p.Ball(at, {0.55f, 0.72f}, s.skin, 0.2f);
    p.Ellipse({at.x, at.y - 0.05f}, {0.22f, 0.35f}, Shade(s.skin, 0.8f));
}

// Called after the hair and fringe so that the band lies over them. It spans almost the full width
// of the skull, 2.98 of 3.0 units to each side, in every view.
void HeadBand(Paint& p, View v, const Skin& s) {
    p.Box({-2.98f, 0.72f}, {2.98f, 1.32f}, 0.3f, s.accent);
    // The knot sits at the back of the head, so it shows on the side away from the face.
    float knotX = v == View::Back ? 0.0f : (v == View::BackSide ? -1.4f : (v == View::Side ? -2.6f : -2.95f));
    // From straight ahead the head hides the knot, so the last value of knotX, -2.95, serves
    // FrontSide alone.
    if (v == View::Front) return;
    p.Polygon({{knotX - 0.2f, 1.0f}, {knotX + 0.3f, 0.9f}, {knotX - 0.5f, -0.9f}, {knotX - 1.0f, -0.6f}},
              Shade(s.accent, 0.8f));
    p.Polygon({{knotX, 1.0f}, {knotX + 0.3f, 1.0f}, {knotX + 0.4f, -1.2f}, {knotX - 0.1f, -1.1f}}, s.accent);
    // The knot goes on after both tails to cover their upper ends.
    p.Ball({knotX, 1.0f}, {0.4f, 0.35f}, s.accent);
}

// Serves the brawler and the zombie. Without a zombie skin the skull ball is painted in the hair
// colour, and the face is laid over it, so what remains visible around the face reads as hair.
Image HumanHead(View v, const Skin& s) {
    Paint p(6.6f, 6.4f);
    float shift = FaceShift(v);
    bool zombie = s.style == Style::Zombie;
    // Ears behind the hair and face.
    if (v == View::Front || v == View::Back) {
        Ear(p, {-2.85f, -0.35f}, s);
        Ear(p, {2.85f, -0.35f}, s);
    }
    // A zombie's scalp is bare: its few tufts come later.
    p.Ball({0.0f, 0.2f}, {3.0f, 2.9f}, zombie ? s.skin : s.hair, 0.25f);
    if (v != View::Back) {
        // The face narrows as it moves right, which is what makes the head seem to turn. Its right
        // edge stays near the skull's edge at 3.0: 0.7 + 2.3 = 3.0 for FrontSide, 1.3 + 1.75 =
        // 3.05 for Side and 2.15 + 0.85 = 3.0 for BackSide. Change a width together with its value
        // in FaceShift.
        float faceW = v == View::Front ? 2.6f : (v == View::FrontSide ? 2.3f : (v == View::Side ? 1.75f : 0.85f));
        float faceH = v == View::BackSide ? 1.6f : 2.2f;
        p.Ball({shift, v == View::BackSide ? -0.75f : -0.5f}, {faceW, faceH}, s.skin, 0.3f);
        if (v == View::Side) p.Ball({2.95f, -0.75f}, {0.36f, 0.36f}, s.skin, 0.2f);  // nose
        // The fringe over the forehead.
        if (!zombie) {
            // Overlapping tufts follow the brow and drop by 0.1 for each unit from the face's
            // middle. In the front view they run from x = -2.2 to 2.05, the outermost left one at
            // height 1.08.
            for (float x = shift - faceW + 0.4f; x <= shift + faceW - 0.3f; x += 0.85f)
                p.Ellipse({x, 1.3f - 0.1f * std::abs(x - shift)}, {0.72f, 0.55f}, s.hair);
        } else {
            p.Line({shift - 0.9f, 1.0f}, {shift + 0.7f, 1.25f}, 0.14f, Shade(s.skin, 0.5f));  // a stitched scar
            // The stitches climb by 0.15 per unit, close to the scar's own slope of 0.25 over 1.6,
            // so they stay centred on it.
            for (float x = shift - 0.7f; x < shift + 0.7f; x += 0.35f)
                p.Line({x, 0.9f + 0.15f * (x - shift)}, {x + 0.1f, 1.35f + 0.15f * (x - shift)}, 0.1f,
                       Shade(s.skin, 0.5f));
        }
    }
    if (zombie) {
        // Tufts of hair on a bare scalp.
        for (auto [x, y] :
             {std::pair{-1.6f, 2.3f}, std::pair{-0.4f, 2.7f}, std::pair{0.9f, 2.5f}, std::pair{1.9f, 2.0f}})
            p.Ellipse({x - shift * 0.2f, y}, {0.55f, 0.4f}, s.hair);
    }
    // In the turned views one ear is on the near side of the head, so it is drawn over hair and
    // face, unlike the pair in the front and back views.
    if (v == View::Side) Ear(p, {-0.15f, -0.35f}, s);
    if (v == View::FrontSide) Ear(p, {-2.05f, -0.35f}, s);
    if (v == View::BackSide) Ear(p, {1.25f, -0.45f}, s);
    // Strands get shorter towards the sides to follow the round skull: the middle one ends at
    // -1.6, the one starting from x = -1.8 at -1.06.
    if (!zombie && (v == View::Back || v == View::BackSide)) {
        // Strands at the back of the head.
        for (float x = -1.8f; x <= 1.8f; x += 0.9f)
            p.Line({x - 0.2f, 1.6f}, {x + 0.1f, -1.6f + 0.3f * std::abs(x)}, 0.12f, Shade(s.hair, 0.7f));
    }
    if (!zombie) HeadBand(p, v, s);

    switch (v) {
        case View::Front:
            Eye(p, {-1.0f, -0.35f}, 1.0f, s);
            Eye(p, {1.0f, -0.35f}, zombie ? 1.25f : 1.0f, s);
            break;
        case View::FrontSide:
            // The eye on the far side of the turned face is narrower, 0.75 against 0.95, for
            // perspective.
            Eye(p, {shift - 0.75f, -0.35f}, 0.95f, s);
            Eye(p, {shift + 1.0f, -0.35f}, 0.75f, s);
            break;
        case View::Side: Eye(p, {2.1f, -0.35f}, 0.7f, s); break;
        default: break;
    }
    if (v == View::Front || v == View::FrontSide || v == View::Side) {
        float mx = v == View::Front ? 0.0f : (v == View::FrontSide ? shift + 0.35f : 2.35f);
        float hw = v == View::Side ? 0.25f : 0.38f;
        if (zombie) {
            p.Box({mx - hw - 0.2f, -1.95f}, {mx + hw + 0.2f, -1.35f}, 0.15f, Hex(0x3A1E1E), false);
            // For the front view the teeth start at -0.43, -0.15, 0.13 and 0.41; the last ends at
            // 0.57, just inside the mouth's edge at 0.58. A wider tooth or a later loop end would
            // push it out of the mouth.
            for (float x = mx - hw - 0.05f; x < mx + hw + 0.1f; x += 0.28f)
                p.Box({x, -1.6f}, {x + 0.16f, -1.36f}, 0.03f, kWhite, false);
        } else {
            p.Line({mx - hw, -1.55f}, {mx + hw, -1.5f}, 0.2f, Hex(0x8A3B2E));
            // Cheeks show on both sides from the front, only on the right in FrontSide, and not at
            // all from the side.
            if (v != View::Side)
                for (float sx : {-1.0f, 1.0f})
                    if (v == View::Front || sx > 0)
                        p.Ellipse({mx + sx * 1.25f, -1.05f}, {0.4f, 0.22f}, Alpha(Hex(0xF08A7A), 0.5f));
            // Brows give the face its determination.
            if (v == View::Front)
                for (float sx : {-1.0f, 1.0f})
                    p.Line({sx * 1.5f, 0.4f}, {sx * 0.55f, 0.2f}, 0.24f, Shade(s.hair, 0.8f));
        }
    }
    return p.Finish();
}

// The helmet closes over the whole head, so only the skin's top colours are used and the face and
// hair colours have no effect here.
Image HelmetHead(View v, const Skin& s) {
    Paint p(6.6f, 6.4f);
    Color armour = s.top, dark = s.topDark;
    if (v == View::Front || v == View::Back) {
        p.Ball({-2.85f, -0.4f}, {0.55f, 0.75f}, kMetal, 0.3f);
        p.Ball({2.85f, -0.4f}, {0.55f, 0.75f}, kMetal, 0.3f);
    }
    p.Ball({0.0f, 0.15f}, {3.0f, 2.9f}, armour, 0.3f);
    p.Box({-0.7f, 2.1f}, {0.7f, 3.0f}, 0.4f, dark);  // crest
    float shift = FaceShift(v);
    if (v != View::Back) {
        float half = v == View::Front ? 2.35f : (v == View::FrontSide ? 1.95f : (v == View::Side ? 1.5f : 0.75f));
        // The limits keep the visor on the dome. With the present widths no view reaches them;
        // Side, for example, runs from -0.2 to 2.8.
        float x0 = std::max(-2.9f, shift - half), x1 = std::min(3.05f, shift + half);
        p.Box({x0, -1.35f}, {x1, 0.55f}, 0.7f, Shade(kVisor, 0.45f), false);
        p.Box({x0 + 0.2f, -1.15f}, {x1 - 0.2f, 0.35f}, 0.6f, kVisor);
        // The max keeps the reflection visible on a narrow visor. BackSide has x0 = 1.4 and x1 =
        // 2.9, so x1 - 1.0 is 1.9, exactly where the reflection starts; x0 + 0.9 gives it an end
        // at 2.3.
        p.Box({x0 + 0.5f, 0.0f}, {std::max(x0 + 0.9f, x1 - 1.0f), 0.22f}, 0.1f, Tint(kVisor, Color::White(), 0.7f),
              false);
        if (v != View::BackSide)
            p.Box({shift - half * 0.55f, -2.55f}, {shift + half * 0.55f, -1.55f}, 0.4f, kMetal);  // jaw guard
    } else {
        for (float y : {0.6f, -0.1f, -0.8f}) p.Line({-1.6f, y}, {1.6f, y}, 0.18f, dark);
        p.Circle({0.0f, -1.7f}, 0.3f, Hex(0xFF4A3A));
    }
    // The near ear cup comes after the visor so that it covers the visor's rear end, which starts
    // at -0.2 in this view.
    if (v == View::Side) p.Ball({-0.4f, -0.35f}, {0.7f, 0.8f}, kMetal, 0.3f);
    if (v == View::FrontSide) p.Ball({-2.1f, -0.35f}, {0.55f, 0.75f}, kMetal, 0.3f);
    if (v == View::BackSide) p.Ball({1.2f, -0.45f}, {0.6f, 0.75f}, kMetal, 0.3f);
    return p.Finish();
}

Image Torso(View v, const Skin& s) {
    Paint p(5.6f, 5.0f);
    // Half the torso's width, narrowest from the side. Shirt, trousers, belt and stripes are all
    // measured from it, so they narrow together.
    float half = v == View::Front || v == View::Back ? 2.5f : (v == View::Side ? 1.7f : 2.3f);
    float shift = FaceShift(v) * 0.35f;
    if (v == View::Back) shift = 0.0f;
    float front = v == View::BackSide ? -0.4f : shift;
    // Legs' top and belt below the chest.
    p.Box({-half + 0.45f, -2.45f}, {half - 0.45f, -0.8f}, 0.5f, s.pants);
    if (s.style == Style::Marine) {
        // Drawn before the torso so that only what sticks out behind is seen: from the side it
        // spans -2.8 to 0.2, and the torso covers everything right of -1.7.
        if (v == View::Back || v == View::BackSide || v == View::Side) {
            float bx = v == View::Back ? 0.0f : (v == View::Side ? -1.3f : -0.6f);
            p.Box({bx - 1.5f, -1.2f}, {bx + 1.5f, 2.2f}, 0.5f, s.topDark);  // backpack
        }
        p.Box({-half, -1.3f}, {half, 2.35f}, 1.0f, s.top);
        if (v != View::Back) {
            p.Box({front - 1.3f, -0.2f}, {front + 1.3f, 1.8f}, 0.4f, Tint(s.top, Color::White(), 0.12f));
            p.Polygon({{front - 0.7f, 1.3f},
                       {front, 0.4f},
                       {front + 0.7f, 1.3f},
                       {front + 0.7f, 0.8f},
                       {front, -0.1f},
                       {front - 0.7f, 0.8f}},
                      s.accent);
        } else {
            p.Box({-1.5f, -0.8f}, {1.5f, 2.0f}, 0.5f, s.topDark);
            p.Circle({0.0f, 0.4f}, 0.35f, Hex(0xFF4A3A));
            p.Box({-1.0f, -0.6f}, {1.0f, -0.2f}, 0.1f, kGunMetal, false);
        }
        // The belt goes on late to hide the seam where the torso's lower edge at -1.3 overlaps the
        // trousers.
        p.Box({-half + 0.2f, -1.55f}, {half - 0.2f, -0.95f}, 0.2f, kGunMetal);
        if (v != View::Back) p.Box({front + 0.3f, -1.5f}, {front + 1.1f, -1.0f}, 0.1f, s.accent);
        return p.Finish();
    }
    if (s.style == Style::Zombie) {
        // A torn shirt: ragged lower edge, a patch and a bared rib cage through a rip.
        p.Box({-half, -1.0f}, {half, 2.35f}, 1.0f, s.top);
        // The ragged hem hangs down to -1.7 over the trousers. Its straight upper edge at -0.4
        // lies inside the shirt and has the same colour, so the two pieces join.
        p.Polygon({{-half, -0.9f},
                   {-half + 0.8f, -1.6f},
                   {-half + 1.3f, -1.0f},
                   {0.0f, -1.7f},
                   {0.6f, -1.1f},
                   {half - 0.6f, -1.6f},
                   {half, -0.9f},
                   {half, -0.4f},
                   {-half, -0.4f}},
                  s.top);
        if (v != View::Back) {
            p.Ellipse({front + 0.6f, 0.6f}, {0.8f, 0.9f}, s.skin);
            for (float y : {0.9f, 0.5f, 0.1f}) p.Line({front + 0.1f, y}, {front + 1.1f, y}, 0.13f, Shade(s.skin, 0.6f));
            p.Box({front - 1.6f, 1.0f}, {front - 0.7f, 1.8f}, 0.1f, Hex(0x8A7A4A));
            p.Line({front - 1.55f, 1.05f}, {front - 0.75f, 1.75f}, 0.08f, Shade(Hex(0x8A7A4A), 0.5f));
        } else {
            p.Box({-0.4f, 0.2f}, {0.9f, 1.2f}, 0.1f, Hex(0x8A7A4A));
        }
        return p.Finish();
    }
    // The brawler: a jacket over a white shirt, white stripes down the sleeves' edges.
    p.Box({-half, -1.3f}, {half, 2.35f}, 1.0f, s.top);
    // The marine and zombie have returned by now, so any style without a branch of its own would
    // be dressed as the brawler.
    if (v == View::Back || v == View::BackSide) {
        p.Ellipse({v == View::Back ? 0.0f : -0.5f, 2.1f}, {1.6f, 0.55f}, s.topDark);  // hood
        p.Line({-half + 0.35f, 1.6f}, {-half + 0.35f, -0.9f}, 0.22f, kWhite);
        p.Line({half - 0.35f, 1.6f}, {half - 0.35f, -0.9f}, 0.22f, kWhite);
    } else {
        p.Polygon({{front - 0.95f, 2.35f}, {front + 0.95f, 2.35f}, {front, 0.7f}}, kWhite);
        p.Line({front, 0.7f}, {front, -1.1f}, 0.16f, s.topDark);
        if (v != View::Side) p.Line({-half + 0.35f, 1.6f}, {-half + 0.35f, -0.9f}, 0.22f, kWhite);
        p.Line({half - 0.35f, 1.6f}, {half - 0.35f, -0.9f}, 0.22f, kWhite);
    }
    p.Box({-half + 0.3f, -1.5f}, {half - 0.3f, -0.95f}, 0.2f, Hex(0x2A2A30), false);  // belt
    return p.Finish();
}

// One picture serves both hands in all eight facings, since the rig neither flips nor turns it;
// details should therefore not suggest a left or right hand. A style that is neither brawler nor
// zombie gets the cuff.
Image Hand(const Skin& s) {
    Paint p(2.2f, 2.2f);
    p.Ball({0.0f, 0.0f}, {0.98f, 0.92f}, s.hand, 0.35f);
    if (s.style == Style::Brawler) {
        p.Line({-0.7f, -0.2f}, {0.75f, 0.15f}, 0.2f, s.accent);  // hand wraps
        p.Line({-0.7f, -0.55f}, {0.7f, -0.25f}, 0.2f, s.accent);
    } else if (s.style == Style::Zombie) {
        for (float x : {-0.45f, 0.0f, 0.45f}) p.Circle({x, 0.65f}, 0.16f, Shade(s.hand, 0.45f));
    } else {
        p.Box({-0.6f, -0.75f}, {0.6f, -0.35f}, 0.15f, s.topDark);
    }
    return p.Finish();
}

// The rig uses this picture facing towards the viewer and away from them, so it has to read as
// both toe and heel.
Image FootFront(const Skin& s) {
    Paint p(2.4f, 1.8f);
    p.Box({-0.95f, -0.75f}, {0.95f, -0.35f}, 0.2f, Shade(s.shoe, 0.45f), false);
    p.Ball({0.0f, 0.05f}, {1.05f, 0.72f}, s.shoe, 0.35f);
    if (s.style == Style::Brawler) p.Line({-0.55f, 0.15f}, {0.55f, 0.15f}, 0.18f, kWhite);
    return p.Finish();
}

// The toe points right, which the rig takes as zero rotation; it mirrors the picture for left-hand
// facings and turns it for slanted ones and for pitch.
Image FootSide(const Skin& s) {
    Paint p(3.0f, 1.7f);
    p.Box({-1.2f, -0.7f}, {1.45f, -0.35f}, 0.18f, Shade(s.shoe, 0.45f), false);
    p.Ball({0.2f, 0.0f}, {1.25f, 0.62f}, s.shoe, 0.35f);
    p.Ball({-0.8f, 0.15f}, {0.55f, 0.5f}, s.shoe, 0.3f);
    if (s.style == Style::Brawler) p.Line({-0.2f, 0.3f}, {0.8f, 0.2f}, 0.16f, kWhite);
    return p.Finish();
}

Image Shadow() {
    Paint p(6.8f, 2.6f);
    p.Ellipse({0, 0}, {3.3f, 1.2f}, Rgb(0.0f, 0.0f, 0.0f, 0.22f));
    p.Ellipse({0, 0}, {2.5f, 0.85f}, Rgb(0.0f, 0.0f, 0.0f, 0.18f));
    // A thickness of 0 skips the outline, which would otherwise put a hard dark line around the
    // soft shadow.
    return p.Finish(0.0f);
}

// The guns point right, with grip or stock to the left, and take no skin, so they look the same
// for all characters.
Image Pistol() {
    Paint p(3.6f, 2.0f);
    p.Polygon({{-1.4f, 0.05f}, {-0.55f, 0.05f}, {-0.75f, -0.95f}, {-1.6f, -0.95f}}, kGunDark);
    p.Ring({-0.2f, -0.25f}, 0.3f, 0.12f, kGunDark);
    p.Box({-1.55f, -0.02f}, {1.65f, 0.62f}, 0.15f, kGunMetal);
    p.Line({-1.3f, 0.45f}, {1.3f, 0.45f}, 0.1f, Tint(kGunMetal, Color::White(), 0.4f));
    p.Box({1.45f, 0.12f}, {1.68f, 0.5f}, 0.05f, kGunDark, false);
    return p.Finish();
}

Image Shotgun() {
    Paint p(6.6f, 1.8f);
    p.Polygon({{-1.6f, 0.42f}, {-1.6f, -0.2f}, {-3.2f, -0.7f}, {-3.2f, 0.25f}}, kWood);
    p.Box({-0.5f, 0.1f}, {3.2f, 0.42f}, 0.1f, kMetal);
    // The receiver and the pump follow the barrel so that they overlap it and hide where it
    // begins.
    p.Box({-1.7f, -0.22f}, {-0.3f, 0.5f}, 0.15f, kGunDark);
    p.Box({0.55f, -0.3f}, {2.1f, 0.14f}, 0.15f, kWood);
    for (float x = 0.8f; x < 2.0f; x += 0.3f) p.Line({x, -0.22f}, {x, 0.06f}, 0.07f, Shade(kWood, 0.6f));
    return p.Finish();
}

Image Rifle() {
    Paint p(7.2f, 2.2f);
    p.Box({-3.5f, -0.35f}, {-1.7f, 0.35f}, 0.2f, kGunDark);
    p.Polygon({{-0.4f, -0.15f}, {0.35f, -0.15f}, {0.55f, -1.0f}, {-0.15f, -1.05f}}, kGunDark);
    p.Box({-1.9f, -0.22f}, {1.9f, 0.5f}, 0.15f, Hex(0x4F6A48));
    p.Box({1.85f, 0.06f}, {3.5f, 0.34f}, 0.06f, kMetal);
    p.Box({-0.9f, 0.52f}, {0.9f, 0.92f}, 0.15f, kGunDark);
    p.Circle({0.95f, 0.72f}, 0.17f, kGlow);
    p.Box({-1.3f, 0.0f}, {-0.5f, 0.28f}, 0.1f, kGlow, false);
    return p.Finish();
}

Image Sword() {
    // The grip is 3 units behind the picture's centre: where the rig puts the hands.
    Paint p(10.2f, 2.0f);
    // BodyFrame puts the picture's centre 3 units along the blade from the right hand, so the
    // handle, from -3.9 to -2.15, has its middle at about -3.03. Moving the handle here means
    // changing that distance in the rig too.
    p.Polygon({{-1.95f, -0.34f}, {4.35f, -0.3f}, {5.0f, 0.0f}, {4.35f, 0.3f}, {-1.95f, 0.34f}}, Hex(0xC9D2DC));
    // The lighter strip belongs on the upper half; the rig flips the picture vertically when the
    // sword points left to keep it there.
    p.Polygon({{-1.95f, 0.05f}, {4.4f, 0.04f}, {5.0f, 0.0f}, {4.35f, 0.3f}, {-1.95f, 0.34f}}, Hex(0xEEF3F8));
    p.Line({-1.6f, 0.0f}, {3.8f, 0.0f}, 0.1f, Hex(0x8E99A6));
    p.Box({-3.9f, -0.22f}, {-2.15f, 0.22f}, 0.1f, Hex(0x5A3420));
    for (float x = -3.7f; x < -2.2f; x += 0.35f) p.Line({x, -0.2f}, {x + 0.2f, 0.2f}, 0.08f, Hex(0x3A2214));
    // The guard comes after blade and handle because it covers the gap between them, from -2.15 to
    // -1.95.
    p.Box({-2.3f, -0.85f}, {-1.95f, 0.85f}, 0.12f, kGold);
    p.Ball({-4.1f, 0.0f}, {0.36f, 0.36f}, kGold, 0.4f);
    return p.Finish();
}

Image MuzzleFlash() {
    Paint p(3.0f, 3.0f);
    p.Glow({0.0f, 0.0f}, 1.45f, Rgb(1.0f, 0.9f, 0.5f, 0.9f), Rgb(1.0f, 0.55f, 0.1f, 0.0f));
    // Six thin triangles, 60 degrees apart, alternate between lengths 1.4 and 0.95. The extra 0.3
    // radians keeps the star from lining up with the picture's axes, and the bright circle drawn
    // afterwards hides where the rays meet.
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 60.0f * kDegToRad + 0.3f;
        Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        float len = i % 2 ? 0.95f : 1.4f;
        p.Polygon({n * 0.22f, d * len, n * -0.22f}, Rgb(1.0f, 0.8f, 0.3f, 0.95f));
    }
    p.Circle({0.0f, 0.0f}, 0.45f, Rgb(1.0f, 1.0f, 0.9f, 1.0f));
    return p.Finish(0.0f);
}

}  // namespace

std::vector<Skin> Skins() {
    // The values are matched to Skin's fields by position, so reordering those fields would
    // silently swap colours here.
    return {
        {"brawler", Style::Brawler, Hex(0xF2C291), Hex(0x4A2E1F), Hex(0x3A7BD5), Hex(0x2A5BA0), Hex(0x2D2F45),
         Hex(0xD9443A), Hex(0xE03C31), Hex(0xF2C291)},
        {"marine", Style::Marine, Hex(0xE8B890), Hex(0x2A2A2A), Hex(0x5C8A45), Hex(0x405F30), Hex(0x40424C),
         Hex(0x354A2A), Hex(0xFF8C1A), Hex(0x3E5A30)},
        {"zombie", Style::Zombie, Hex(0x93B86E), Hex(0x2B2B22), Hex(0x6B4A8A), Hex(0x4A3262), Hex(0x5A4632),
         Hex(0x4E3A2A), Hex(0x8AD04A), Hex(0x93B86E)},
    };
}

// Returns 19 named pictures: a head and a body for each of the five views, then nine single parts.
// The list has the same names for every skin, so animation data can refer to a part without
// knowing which character wears it.
std::vector<std::pair<std::string, Image>> DrawParts(const Skin& s) {
    std::vector<std::pair<std::string, Image>> parts;
    for (const auto& [view, name] : kViews) {
        parts.emplace_back(std::string("Head_") + name,
                           s.style == Style::Marine ? HelmetHead(view, s) : HumanHead(view, s));
        parts.emplace_back(std::string("Body_") + name, Torso(view, s));
    }
    parts.emplace_back("Hand", Hand(s));
    parts.emplace_back("Foot_Front", FootFront(s));
    parts.emplace_back("Foot_Side", FootSide(s));
    parts.emplace_back("Shadow", Shadow());
    parts.emplace_back("Pistol", Pistol());
    parts.emplace_back("Shotgun", Shotgun());
    parts.emplace_back("Rifle", Rifle());
    parts.emplace_back("Sword", Sword());
    parts.emplace_back("MuzzleFlash", MuzzleFlash());
    return parts;
}

}  // namespace ms::bpart
