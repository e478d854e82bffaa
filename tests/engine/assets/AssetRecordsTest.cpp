/*
 * Writes small asset files into a temporary asset folder and checks what the sprite, material,
 * audio and generic loaders make of them. Assets are asked for by path without extension, and the
 * loader finds the matching file or pair of files. The tests keep two outcomes apart: a path with
 * no file gives null or an empty list, while a file with unusable content throws FormatError.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClipAsset.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/assets/Sprite.h"

#include "support/TempAssets.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Sprite, AtlasSheetGivesNamedRectanglesInFileOrder) {
    testsupport::TempAssets assets;
    assets.WritePng("Atlas/Skills.png", 64, 32);
    assets.WriteText("Atlas/Skills.json", R"({"sprites": [
        {"name": "speed", "x": 32, "y": 0, "width": 32, "height": 32},
        {"name": "health", "x": 0, "y": 0, "width": 32, "height": 32}]})");
    // The PNG and the JSON share one path stem, so this single path finds both the texture and the
    // sheet that divides it.
    const auto sprites = Sprite::LoadAll("Atlas/Skills");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->Name(), "speed");
    // The sprite at x 32 comes first because the sheet lists it first; neither position nor name
    // decides the order.
    EXPECT_EQ(sprites[0]->Rect().x, 32);
    EXPECT_EQ(sprites[1]->Name(), "health");
    // Texture sizes describe the whole 64 by 32 image, not the 32 by 32 rectangle of this sprite.
    EXPECT_EQ(sprites[1]->TextureWidth(), 64);
    EXPECT_EQ(sprites[1]->TextureHeight(), 32);
    EXPECT_EQ(sprites[1]->Texture().filename(), "Skills.png");
}

TEST(Sprite, ALonePngIsOneWholeSpriteAndNothingIsNone) {
    testsupport::TempAssets assets;
    assets.WritePng("Sprites/icon.png", 10, 20);
    const auto sprites = Sprite::LoadAll("Sprites/icon");
    // With no sheet beside it, the PNG yields one sprite named after the file and as high as the
    // image.
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->Name(), "icon");
    EXPECT_EQ(sprites[0]->Rect().height, 20);
    EXPECT_TRUE(Sprite::LoadAll("Sprites/none").empty());
    EXPECT_EQ(Sprite::LoadAsset("Sprites/none"), nullptr);
}

TEST(Sprite, MalformedSheetsThrowFormatError) {
    testsupport::TempAssets assets;
    assets.WritePng("Atlas/A.png", 16, 16);
    // These all parse as JSON, so the FormatError must come from checking the content. In the
    // first, x 8 plus width 16 ends at 24, beyond the 16 pixel texture.
    const char* sheets[] = {
        R"({"sprites": [{"name": "big", "x": 8, "y": 0, "width": 16, "height": 16}]})", // outside the texture
        R"({"sprites": [{"x": 0, "y": 0, "width": 4, "height": 4}]})",                  // no name
        R"({"sprites": [{"name": "n", "x": 0, "y": 0, "width": "4", "height": 4}]})",   // not an integer
        R"({"frames": []})",
        R"([1, 2])",
    };
    for (const char* sheet : sheets) {
        // Each round overwrites the same sheet, while the valid texture stays in place.
        assets.WriteText("Atlas/A.json", sheet);
        EXPECT_THROW(Sprite::LoadAll("Atlas/A"), FormatError) << sheet;
    }
    assets.WriteText("Atlas/B.json", R"({"sprites": []})");
    EXPECT_THROW(Sprite::LoadAll("Atlas/B"), FormatError); // sheet without its texture
    assets.WriteText("Atlas/C.png", "not a png");
    EXPECT_THROW(Sprite::LoadAsset("Atlas/C"), FormatError);
}

TEST(MaterialAsset, ReadsItsRecordWithDefaults) {
    testsupport::TempAssets assets;
    assets.WriteText("Materials/Gold.json", R"({"shader": "Unlit", "color": [1, 0.8, 0], "gloss": 0.5})");
    assets.WriteText("Materials/Plain.json", R"({})");
    assets.WriteText("Materials/Bad.json", R"({"color": "red"})");
    const auto gold = LoadAsset<MaterialAsset>("Materials/Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Name(), "Gold");
    EXPECT_EQ(gold->Shader(), "Unlit");
    EXPECT_FLOAT_EQ(gold->Color().g, 0.8f);
    // The record gives three colour components, so alpha falls back to 1.
    EXPECT_FLOAT_EQ(gold->Color().a, 1.0f);
    // A numeric key other than the shader and colour ends up in the properties under its own name.
    EXPECT_EQ(gold->Properties().at("gloss"), 0.5);
    EXPECT_EQ(LoadAsset<MaterialAsset>("Materials/Plain")->Shader(), "Lit");
    EXPECT_THROW(LoadAsset<MaterialAsset>("Materials/Bad"), FormatError);
    EXPECT_EQ(LoadAsset<MaterialAsset>("Materials/None"), nullptr);
}

TEST(AudioClipAsset, ReadsTheWavHeader) {
    testsupport::TempAssets assets;
    assets.WriteWav("Audio/pop.wav", 22050, 11025);
    const auto clip = LoadAsset<AudioClipAsset>("Audio/pop");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    // 11025 samples at 22050 Hz last 0.5 s.
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    assets.WriteText("Audio/broken.wav", "RIFF????");
    EXPECT_THROW(LoadAsset<AudioClipAsset>("Audio/broken"), FormatError);
    EXPECT_EQ(LoadAsset<AudioClipAsset>("Audio/none"), nullptr);
}

TEST(Asset, GenericLoadTypesByFile) {
    testsupport::TempAssets assets;
    assets.WritePng("Any/picture.png", 2, 2);
    assets.WriteWav("Any/sound.wav", 8000, 8);
    assets.WriteText("Any/words.txt", "hello");
    // The caller names no type here; the cast gives null unless the loader chose the class that
    // fits the file.
    EXPECT_NE(std::dynamic_pointer_cast<Sprite>(Asset::LoadAsset("Any/picture")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<AudioClipAsset>(Asset::LoadAsset("Any/sound")), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(Asset::LoadAsset("Any/words"))->Text(), "hello");
    EXPECT_EQ(Asset::LoadAsset("Any/nothing"), nullptr);
}

} // namespace
} // namespace engine
