/*
 * Renders a 320 x 180 BGRA picture of talent cards with FSoftwareRenderer and samples it at world
 * points projected through the same pinhole the scene uses. The cases check orientation, flipping,
 * back faces, transparency, brightness and depth order. Textures are 64 x 64 quadrant or
 * single-colour images wrapped as FHostPicture. Each card is a 100 x 180 cm talent placed at the
 * origin by FTalentCardPlacement and viewed by a camera 5 m back and 1 m up.
 */
#include "Host/Render/SoftwareRenderer.h"

#include "Core/Talent/TalentCardPlacement.h"

#include <gtest/gtest.h>

#include <array>

namespace Orvix::Host
{
	namespace
	{
		constexpr int32_t Width = 320;
		constexpr int32_t Height = 180;

		using FBgra = std::array<uint8_t, 4>;
		// Bytes run B, G, R, A, so red sets the third byte.
		constexpr FBgra Red = {0, 0, 255, 255};
		constexpr FBgra Blue = {255, 0, 0, 255};
		constexpr FBgra Green = {0, 255, 0, 255};
		constexpr FBgra Yellow = {0, 255, 255, 255};

		std::shared_ptr<FHostPicture> MakePicture(const std::vector<uint8_t>& Bgra)
		{
			auto Picture = std::make_shared<FHostPicture>();
			Picture->Width = 64;
			Picture->Height = 64;
			// Pitch in bytes: four per texel, with no row padding.
			Picture->Pitch = 64 * 4;
			auto Bytes = std::make_shared<std::vector<uint8_t>>(Bgra);
			// Aliasing constructor: the byte pointer shares ownership of the vector, keeping it
			// alive as long as the picture's Bytes.
			Picture->Bytes = std::shared_ptr<const uint8_t>(Bytes, Bytes->data());
			return Picture;
		}

		// Top-left red, top-right blue, bottom-left green, bottom-right yellow.
		std::vector<uint8_t> Quadrants(uint8_t Alpha = 255)
		{
			std::vector<uint8_t> Bgra(64 * 64 * 4);
			for (int32_t Y = 0; Y < 64; ++Y)
			{
				for (int32_t X = 0; X < 64; ++X)
				{
					// Rows below 32 hold the image's top, as the test reading red at the card's
					// top left confirms.
					FBgra Colour = Y < 32 ? (X < 32 ? Red : Blue) : (X < 32 ? Green : Yellow);
					Colour[3] = Alpha;
					std::copy(Colour.begin(), Colour.end(), Bgra.begin() + (Y * 64 + X) * 4);
				}
			}
			return Bgra;
		}

		// Every texel the same colour.
		std::vector<uint8_t> Plain(FBgra Colour)
		{
			std::vector<uint8_t> Bgra(64 * 64 * 4);
			for (size_t Index = 0; Index < Bgra.size(); Index += 4)
			{
				std::copy(Colour.begin(), Colour.end(), Bgra.begin() + static_cast<std::ptrdiff_t>(Index));
			}
			return Bgra;
		}

		// The camera 5 m behind the stage origin, 1 m up, looking along +X; 36 mm on 36 mm.
		FRenderScene MakeScene()
		{
			FRenderScene Scene;
			Scene.bHasView = true;
			Scene.View.Camera = FTransform(FRotator(0.0, 0.0, 0.0), FVector(-500.0, 0.0, 100.0));
			Scene.View.FocalLength = 36.0f;
			Scene.View.SensorWidth = 36.0f;
			Scene.bDrawMarkers = false;
			return Scene;
		}

		// A 100 x 180 cm talent at the origin facing the camera, its width along +Y (screen right).
		FRenderCard MakeCard(std::shared_ptr<FHostPicture> Picture, bool bFlipHorizontal = false)
		{
			FOrvixTalentPose Pose;
			Pose.WidthVector = FVector(0.0, 100.0, 0.0);
			Pose.HeightVector = FVector(0.0, 0.0, 180.0);
			FRenderCard Card;
			Card.World = FTalentCardPlacement::Compute(Pose, FTransform::Identity(), bFlipHorizontal, false);
			Card.Picture = std::move(Picture);
			return Card;
		}

		struct FPicture
		{
			// A zero-filled 320 x 180 BGRA buffer for the renderer to write into, with rows
			// tightly packed.
			std::vector<uint8_t> Pixels = std::vector<uint8_t>(Width * Height * 4);

			FBgra At(const FVector& World) const
			{
				// The pinhole: 320 pixels per unit of sideways / depth for a 36 mm lens on a 36 mm sensor.
				const double Forward = World.X + 500.0;
				// Example: (0, -30, 150) lies 500 cm ahead, so X = 160 + 320 × -30 / 500 = 140.8,
				// truncated to 140, and Y = 90 − 320 × 50 / 500 = 58. Both axes use Width because
				// the pixels are square.
				const int32_t X = static_cast<int32_t>(Width / 2.0 + Width * World.Y / Forward);
				const int32_t Y = static_cast<int32_t>(Height / 2.0 - Width * (World.Z - 100.0) / Forward);
				// There is no bounds check, so callers must pick points that project inside the
				// 320 x 180 frame.
				const uint8_t* Pixel = Pixels.data() + (Y * Width + X) * 4;
				return {Pixel[0], Pixel[1], Pixel[2], Pixel[3]};
			}
		};

		FPicture Render(const FRenderScene& Scene)
		{
			FPicture Picture;
			FSoftwareRenderer Renderer;
			// Pitch is Width * 4 bytes, the same tight packing as the sampler assumes.
			Renderer.Draw(Scene, Picture.Pixels.data(), Width, Height, Width * 4);
			return Picture;
		}
	}

	TEST(FSoftwareRendererTest, CardShowsItsPictureUprightWhereTheLensPutsIt)
	{
		FRenderScene Scene = MakeScene();
		Scene.Cards.push_back(MakeCard(MakePicture(Quadrants())));
		const FPicture Picture = Render(Scene);
		// The card spans Y −50 to 50 and Z 0 to 180, so these four points fall inside the four
		// quadrants.
		EXPECT_EQ(Picture.At(FVector(0.0, -30.0, 150.0)), Red);
		EXPECT_EQ(Picture.At(FVector(0.0, 30.0, 150.0)), Blue);
		EXPECT_EQ(Picture.At(FVector(0.0, -30.0, 30.0)), Green);
		EXPECT_EQ(Picture.At(FVector(0.0, 30.0, 30.0)), Yellow);
		// Y = 60 lies past the card's 50 cm half-width and Z = 190 lies above its 180 cm top, so
		// neither point shows the picture.
		EXPECT_NE(Picture.At(FVector(0.0, 60.0, 150.0)), Blue);
		EXPECT_NE(Picture.At(FVector(0.0, -30.0, 190.0)), Red);
	}

	TEST(FSoftwareRendererTest, HorizontalFlipMirrorsThePicture)
	{
		FRenderScene Scene = MakeScene();
		Scene.Cards.push_back(MakeCard(MakePicture(Quadrants()), true));
		const FPicture Picture = Render(Scene);
		EXPECT_EQ(Picture.At(FVector(0.0, -30.0, 150.0)), Blue);
		EXPECT_EQ(Picture.At(FVector(0.0, 30.0, 150.0)), Red);
	}

	TEST(FSoftwareRendererTest, CardIsDrawnFromBehind)
	{
		FRenderScene Scene = MakeScene();
		FRenderCard Card = MakeCard(MakePicture(Quadrants()));
		// Turned half round about Z: the back faces the camera, the picture reads mirrored.
		Card.World = FTransform::Multiply(Card.World, FTransform(FRotator(0.0, 180.0, 0.0), FVector()));
		Scene.Cards.push_back(Card);
		const FPicture Picture = Render(Scene);
		// Mirrored, the top-left point now shows the top-right quadrant, blue, and the
		// bottom-right point shows green.
		EXPECT_EQ(Picture.At(FVector(0.0, -30.0, 150.0)), Blue);
		EXPECT_EQ(Picture.At(FVector(0.0, 30.0, 30.0)), Green);
	}

	TEST(FSoftwareRendererTest, TransparentTalentPixelsLeaveTheBackground)
	{
		FRenderScene Empty = MakeScene();
		const FPicture Background = Render(Empty);
		FRenderScene Scene = MakeScene();
		Scene.Cards.push_back(MakeCard(MakePicture(Quadrants(0))));
		// With every texel at alpha 0, the frame must match the card-free frame byte for byte.
		EXPECT_EQ(Render(Scene).Pixels, Background.Pixels);
	}

	TEST(FSoftwareRendererTest, BrightnessBrightensTheTalent)
	{
		FRenderScene Scene = MakeScene();
		Scene.Cards.push_back(MakeCard(MakePicture(Plain({0, 0, 60, 255}))));
		const uint8_t Plain = Render(Scene).At(FVector(0.0, -30.0, 150.0))[2];
		Scene.Cards[0].Brightness = 2.0f;
		const uint8_t Bright = Render(Scene).At(FVector(0.0, -30.0, 150.0))[2];
		// At the default brightness the red code comes through unchanged.
		EXPECT_EQ(Plain, 60);
		// Twice the light in linear terms, about 1.4 times the sRGB code.
		EXPECT_NEAR(Bright, 85, 1);
	}

	TEST(FSoftwareRendererTest, NearerCardHidesFartherOne)
	{
		FRenderScene Scene = MakeScene();
		FRenderCard Far = MakeCard(MakePicture(Quadrants()));
		FRenderCard Near = MakeCard(MakePicture(Plain({255, 255, 255, 255})));
		// At X = −100 the white card is 400 cm from the camera and covers the pixel where the far
		// card's top-left quadrant projects.
		Near.World.Translation.X -= 100.0;
		Scene.Cards = {Near, Far};
		const FPicture Picture = Render(Scene);
		// Drawn nearer first, the farther card must not paint over it.
		EXPECT_EQ(Picture.At(FVector(0.0, -30.0, 150.0)), (FBgra{255, 255, 255, 255}));
	}
}
