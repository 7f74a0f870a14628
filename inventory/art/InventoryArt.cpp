/*
 * Paints the inventory's pictures in code, from flat shapes on small pixel canvases, and registers
 * a painter for each under its name. Shapes are laid down back to front, so the order of calls
 * within a painter decides what covers what. Coordinates are pixels, with y growing downward.
 */
#include "inventory/art/InventoryArt.h"

#include <cstdint>

#include "platform/render/ArtLibrary.h"

namespace ms::inventory::art {
namespace {

// At this scale a 64 pixel picture is 6.4 world units wide.
constexpr float kItemPixelsPerUnit = 10.0f;

constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

ArtPiece Sword() {
    Image img(64, 64);
    // Blade from the lower left to the upper right, a cross guard and a wrapped grip.
    Vec2 blade[] = {{20, 40}, {52, 8}, {56, 12}, {24, 44}};
    img.FillPolygon(blade, Hex(0xd8dee8));
    // Covers the lower right half of the blade with a darker tone, so it must follow the full
    // blade.
    Vec2 edge[] = {{22, 42}, {54, 10}, {56, 12}, {24, 44}};
    img.FillPolygon(edge, Hex(0x8c96a8));
    img.DrawLine({14, 34}, {30, 50}, 5, Hex(0xc9a227));
    img.DrawLine({9, 55}, {20, 44}, 5, Hex(0x6b3f1d));
    img.FillCircle({8, 56}, 4, Hex(0xc9a227));
    // Comes last so that it runs round the finished shape, grip and pommel included.
    img.Outline(1.5f, Hex(0x1d1f26));
    return {std::move(img), kItemPixelsPerUnit};
}

// The glass spans y 21 to 59 and the liquid 26 to 58, which leaves a wider band of empty glass at
// the top. The dark ellipse and the highlight go over the liquid.
ArtPiece Potion(Color liquid, Color dark) {
    Image img(64, 64);
    img.FillRoundedRect(26, 6, 12, 6, 2, Hex(0x8a5a2b));  // cork
    img.FillRect(27, 11, 10, 12, Hex(0xcfe6f0, 0.8f));    // neck
    img.FillCircle({32, 40}, 19, Hex(0xcfe6f0, 0.85f));
    img.FillCircle({32, 42}, 16, liquid);
    img.FillEllipse({32, 50}, {13, 6}, dark);
    img.FillEllipse({25, 34}, {4, 6}, Hex(0xffffff, 0.6f));
    img.Outline(1.5f, Hex(0x1d1f26));
    return {std::move(img), kItemPixelsPerUnit};
}

ArtPiece Coin() {
    Image img(64, 64);
    img.FillCircle({32, 32}, 24, Hex(0xb8860b));
    // Radius 20 over 24 leaves a darker rim 4 pixels wide.
    img.FillCircle({32, 32}, 20, Hex(0xffd43b));
    img.DrawCircle({32, 32}, 15, 2, Hex(0xd4a017));
    img.FillRect(29, 21, 6, 22, Hex(0xd4a017));
    img.FillEllipse({25, 24}, {5, 3}, Hex(0xfff5c0, 0.7f));
    img.Outline(1.5f, Hex(0x3b2a05));
    return {std::move(img), kItemPixelsPerUnit};
}

ArtPiece Medkit() {
    Image img(64, 64);
    img.FillRoundedRect(22, 10, 20, 10, 3, Hex(0x7a7f88));  // handle
    img.FillRoundedRect(26, 14, 12, 6, 2, Hex(0x000000, 0.0f));
    // Starts at y 18, over the foot of the handle that ends at 20, so the two join without a gap.
    img.FillRoundedRect(8, 18, 48, 36, 6, Hex(0xf4f4f4));
    img.FillRect(8, 48, 48, 6, Hex(0xcfd3d8));
    // The two bars cross at (32, 36), the middle of the case.
    img.FillRect(28, 24, 8, 24, Hex(0xe03131));
    img.FillRect(20, 32, 24, 8, Hex(0xe03131));
    img.Outline(1.5f, Hex(0x1d1f26));
    return {std::move(img), kItemPixelsPerUnit};
}

ArtPiece Key() {
    // White so that a renderer or UI image colours it red, green or blue.
    Image img(64, 64);
    img.DrawCircle({18, 32}, 11, 7, Hex(0xffffff));
    img.FillRect(28, 29, 30, 6, Hex(0xffffff));
    img.FillRect(46, 35, 5, 9, Hex(0xffffff));
    img.FillRect(54, 35, 4, 7, Hex(0xffffff));
    img.Outline(2.0f, Hex(0x202020));
    return {std::move(img), kItemPixelsPerUnit};
}

ArtPiece Door() {
    Image img(64, 128);
    img.FillRect(0, 0, 64, 128, Hex(0xe6e6e6));
    // The lines start at x 15, 31 and 47 and are 2 wide, so they sit on 16, 32 and 48 and split
    // the door into four equal planks.
    for (int i = 1; i < 4; ++i) img.FillRect(16.0f * static_cast<float>(i) - 1, 0, 2, 128, Hex(0x9a9a9a));
    img.FillRect(0, 20, 64, 8, Hex(0xb0b0b0));
    img.FillRect(0, 100, 64, 8, Hex(0xb0b0b0));
    img.FillCircle({50, 66}, 4, Hex(0x505050));
    img.FillRect(0, 0, 64, 3, Hex(0x707070));
    img.FillRect(0, 125, 64, 3, Hex(0x707070));
    return {std::move(img), kItemPixelsPerUnit};
}

// The dark fill shows through as joints. Bricks stand 4 pixels apart inside the tile and 2 from
// its edge, so two tiles side by side also make a joint of 4.
ArtPiece Block(uint32_t light, uint32_t dark) {
    Image img(64, 64);
    img.FillRect(0, 0, 64, 64, Hex(dark));
    img.FillRoundedRect(2, 2, 60, 28, 3, Hex(light));
    img.FillRoundedRect(2, 34, 28, 28, 3, Hex(light));
    img.FillRoundedRect(34, 34, 28, 28, 3, Hex(light));
    return {std::move(img), kItemPixelsPerUnit};
}

ArtPiece Slot() {
    Image img(64, 64);
    img.FillRoundedRect(0, 0, 64, 64, 10, Hex(0x2b2f3a, 0.92f));
    img.FillRoundedRect(3, 3, 58, 58, 8, Hex(0x434a5c, 0.92f));
    img.FillRoundedRect(6, 6, 52, 52, 6, Hex(0x2f3442, 0.92f));
    // One pixel per unit, unlike the others: the slot is 64 units wide.
    return {std::move(img), 1.0f};
}

}  // namespace

// Potion and Block take colours, so they are wrapped in lambdas; the health and mana potions
// differ in nothing else, nor do wall and floor.
void AddInventoryArt(ArtLibrary& art) {
    art.Add(kSword, Sword);
    art.Add(kHealthPotion, [] { return Potion(Hex(0xe03131), Hex(0x9b1c1c)); });
    art.Add(kManaPotion, [] { return Potion(Hex(0x3b6fe0), Hex(0x1c3d9b)); });
    art.Add(kCoin, Coin);
    art.Add(kMedkit, Medkit);
    art.Add(kKey, Key);
    art.Add(kDoor, Door);
    art.Add(kWall, [] { return Block(0x6d6a75, 0x3f3c46); });
    art.Add(kFloor, [] { return Block(0x4a5a46, 0x3a4837); });
    art.Add(kSlot, Slot);
}

}  // namespace ms::inventory::art
