#include "Host/Render/SoftwareRenderer.h"

#include "Core/Talent/OrvixTalentMaterial.h"
#include "Core/Talent/TalentCardPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Orvix::Host
{
	namespace
	{
		constexpr double NearPlane = 1.0; // centimetres in front of the lens
		constexpr double GridSpacing = 100.0;
		constexpr double GridExtent = 2000.0; // the grid covers 40 x 40 m around the stage origin
		constexpr double MinimumCellPixels = 5.0; // smaller grid cells are not drawn
		constexpr int32_t MinimumBandRows = 128; // smaller pictures are not worth a thread
		constexpr float FarDepth = std::numeric_limits<float>::infinity();

		struct FColour
		{
			uint8_t B, G, R;
		};

		constexpr FColour SkyTop = {52, 30, 22};
		constexpr FColour SkyHorizon = {112, 86, 70};
		constexpr FColour Floor = {44, 44, 44};
		constexpr FColour GridLine = {150, 150, 150};
		constexpr FColour StageXAxis = {40, 40, 210};
		constexpr FColour StageYAxis = {40, 190, 40};

		// What a floor pixel shows; its packed colour is looked up, never assembled per pixel.
		enum class EFloorMark : uint8_t
		{
			Plain,
			Line,
			XAxis,
			YAxis,
		};
		constexpr size_t FloorMarkCount = 4;

		constexpr double MarkValue(EFloorMark Mark)
		{
			return static_cast<double>(Mark);
		}

		// The level's fixed pillars, world centimetres: they make camera motion visible.
		struct FPillar
		{
			double X, Y, HalfSide, Height;
			FColour Colour;
		};
		constexpr std::array<FPillar, 5> Pillars = {{
			{600.0, 600.0, 25.0, 250.0, {60, 60, 220}},
			{600.0, -600.0, 25.0, 250.0, {60, 200, 60}},
			{-600.0, 600.0, 25.0, 250.0, {220, 110, 60}},
			{-600.0, -600.0, 25.0, 250.0, {40, 200, 230}},
			{1200.0, 0.0, 50.0, 100.0, {210, 210, 210}},
		}};

		// sRGB bytes to linear light and back, as the engine's sampler and output do.
		struct FSrgbTables
		{
			std::array<float, 256> ToLinear{};
			std::array<uint8_t, 4096> ToSrgb{};

			FSrgbTables()
			{
				for (int Index = 0; Index < 256; ++Index)
				{
					const double Value = Index / 255.0;
					ToLinear[Index] = static_cast<float>(Value <= 0.04045 ? Value / 12.92 : std::pow((Value + 0.055) / 1.055, 2.4));
				}
				for (int Index = 0; Index < 4096; ++Index)
				{
					const double Value = Index / 4095.0;
					const double Encoded = Value <= 0.0031308 ? Value * 12.92 : 1.055 * std::pow(Value, 1.0 / 2.4) - 0.055;
					ToSrgb[Index] = static_cast<uint8_t>(std::lround(std::clamp(Encoded, 0.0, 1.0) * 255.0));
				}
			}

			uint8_t Encode(float Linear) const
			{
				const float Clamped = std::clamp(Linear, 0.0f, 1.0f);
				return ToSrgb[static_cast<size_t>(Clamped * 4095.0f + 0.5f)];
			}
		};

		const FSrgbTables& SrgbTables()
		{
			static const FSrgbTables Tables;
			return Tables;
		}

		// A point in the camera's frame: Forward is the depth, Right and Up the sideways offsets.
		struct FCameraPoint
		{
			double Forward, Right, Up, U, V;
		};

		struct FScreenPoint
		{
			double X, Y, InvDepth, UOverDepth, VOverDepth;
		};

		// The stage's floor plane as one frame's camera sees it. A ray's descent towards the floor
		// and its movement along the stage's X and Y are linear along a row: each is worked out for
		// the pixel asked, from the row's first pixel and a step.
		struct FFloorView
		{
			FVector Forward, Right, Up, FloorNormal, StageX, StageY;
			double EyeHeight, EyeX, EyeY;
			double XRight, XUp, YRight, YUp, NormalRight, NormalUp;
			double PixelStep;
			double DescentStep, AlongXStep, AlongYStep;
			double CentreX, CentreY;

			FFloorView(
				const FQuat& Rotation, const FVector& Eye, const FTransform& Stage, double FocalPixels, double InCentreX, double InCentreY)
			{
				Forward = Rotation.RotateVector(FVector(1.0, 0.0, 0.0));
				Right = Rotation.RotateVector(FVector(0.0, 1.0, 0.0));
				Up = Rotation.RotateVector(FVector(0.0, 0.0, 1.0));
				FloorNormal = Stage.TransformVectorNoScale(FVector(0.0, 0.0, 1.0));
				StageX = Stage.TransformVectorNoScale(FVector(1.0, 0.0, 0.0));
				StageY = Stage.TransformVectorNoScale(FVector(0.0, 1.0, 0.0));
				const FVector EyeFromOrigin = Eye - Stage.Translation;
				EyeHeight = FVector::DotProduct(FloorNormal, EyeFromOrigin);
				EyeX = FVector::DotProduct(StageX, EyeFromOrigin);
				EyeY = FVector::DotProduct(StageY, EyeFromOrigin);
				XRight = FVector::DotProduct(StageX, Right);
				XUp = FVector::DotProduct(StageX, Up);
				YRight = FVector::DotProduct(StageY, Right);
				YUp = FVector::DotProduct(StageY, Up);
				NormalRight = FVector::DotProduct(FloorNormal, Right);
				NormalUp = FVector::DotProduct(FloorNormal, Up);
				PixelStep = 1.0 / FocalPixels;
				DescentStep = NormalRight * PixelStep;
				AlongXStep = XRight * PixelStep;
				AlongYStep = YRight * PixelStep;
				CentreX = InCentreX;
				CentreY = InCentreY;
			}

			// The ray through row Y's first pixel; its forward component is 1, so its parameter at
			// the floor is the view depth.
			FVector FirstRay(int32_t Y) const
			{
				const double UpOffset = -(Y + 0.5 - CentreY) * PixelStep;
				const double FirstRight = (0.5 - CentreX) * PixelStep;
				return Forward + Up * UpOffset + Right * FirstRight;
			}

			bool IsSkyRay(double Descent) const { return EyeHeight <= 0.0 || Descent >= 0.0; }

			// The depth the background leaves at a pixel: the floor's, or none under the sky.
			float Depth(double Descent) const { return IsSkyRay(Descent) ? FarDepth : static_cast<float>(-EyeHeight / Descent); }
		};

		// One frame's target and view.
		struct FTarget
		{
			uint8_t* Pixels;
			int32_t Width, Height, Pitch;
			int32_t FirstRow, EndRow; // the band of rows this target draws: [FirstRow, EndRow)
			int32_t BlueOffset, RedOffset; // the byte order of a pixel
			// The background's depth is written only where a surface is drawn over it: per row, the
			// columns [DepthFirst, DepthEnd) hold this frame's depth.
			float* Depth;
			int32_t* DepthFirst;
			int32_t* DepthEnd;
			const FFloorView* Floor;
			FVector Eye;
			FQuat Rotation;
			double FocalPixels;
			double CentreX, CentreY;

			// Makes the depth of row Y hold this frame's from column First to Last.
			float* PrepareDepth(int32_t Y, int32_t First, int32_t Last) const
			{
				float* Row = Depth + static_cast<size_t>(Y) * static_cast<size_t>(Width);
				int32_t& From = DepthFirst[Y];
				int32_t& To = DepthEnd[Y];
				if (From < To && First >= From && Last < To)
				{
					return Row;
				}
				const double RowDescent = FVector::DotProduct(Floor->FloorNormal, Floor->FirstRay(Y));
				const auto Fill = [this, Row, RowDescent](int32_t FillFirst, int32_t FillEnd) {
					for (int32_t X = FillFirst; X < FillEnd; ++X)
					{
						Row[X] = Floor->Depth(RowDescent + static_cast<double>(X) * Floor->DescentStep);
					}
				};
				if (From >= To)
				{
					Fill(First, Last + 1);
					From = First;
					To = Last + 1;
					return Row;
				}
				// The columns written stay one run: a gap between the runs is filled too.
				if (First < From)
				{
					Fill(First, From);
					From = First;
				}
				if (Last + 1 > To)
				{
					Fill(To, Last + 1);
					To = Last + 1;
				}
				return Row;
			}

			FCameraPoint ToCamera(const FVector& World, double U = 0.0, double V = 0.0) const
			{
				const FVector Local = Rotation.UnrotateVector(World - Eye);
				return {Local.X, Local.Y, Local.Z, U, V};
			}

			FScreenPoint Project(const FCameraPoint& Point) const
			{
				const double InvDepth = 1.0 / Point.Forward;
				return {CentreX + FocalPixels * Point.Right * InvDepth, CentreY - FocalPixels * Point.Up * InvDepth, InvDepth,
					Point.U * InvDepth, Point.V * InvDepth};
			}

			void Write(int32_t X, int32_t Y, FColour Colour) const
			{
				uint8_t* Pixel = Pixels + static_cast<size_t>(Y) * Pitch + static_cast<size_t>(X) * 4;
				Pixel[BlueOffset] = Colour.B;
				Pixel[1] = Colour.G;
				Pixel[RedOffset] = Colour.R;
				Pixel[3] = 255;
			}
		};

		double Edge(const FScreenPoint& A, const FScreenPoint& B, double X, double Y)
		{
			return (B.X - A.X) * (Y - A.Y) - (B.Y - A.Y) * (X - A.X);
		}

		// Fills one triangle with depth test; Shader(U, V, OutColour) returns false to discard.
		// Dividing by the signed area makes both windings fill: every surface here is two-sided.
		// The weights, 1/depth and U/depth, V/depth are linear on screen: one addition a pixel.
		template <typename FShader>
		void FillTriangle(const FTarget& Target, const FScreenPoint& A, const FScreenPoint& B, const FScreenPoint& C, const FShader& Shader)
		{
			const double Area = Edge(A, B, C.X, C.Y);
			if (std::fabs(Area) < 1e-12)
			{
				return;
			}
			const double InvArea = 1.0 / Area;
			const int32_t MinX = (std::max)(0, static_cast<int32_t>(std::floor((std::min)({A.X, B.X, C.X}))));
			const int32_t MaxX = (std::min)(Target.Width - 1, static_cast<int32_t>(std::ceil((std::max)({A.X, B.X, C.X}))));
			const int32_t MinY = (std::max)(Target.FirstRow, static_cast<int32_t>(std::floor((std::min)({A.Y, B.Y, C.Y}))));
			const int32_t MaxY = (std::min)(Target.EndRow - 1, static_cast<int32_t>(std::ceil((std::max)({A.Y, B.Y, C.Y}))));
			if (MinX > MaxX || MinY > MaxY)
			{
				return;
			}
			// d(weight)/dx of each vertex's weight.
			const double StepA = -(C.Y - B.Y) * InvArea;
			const double StepB = -(A.Y - C.Y) * InvArea;
			const double StepC = -(B.Y - A.Y) * InvArea;
			const double InvDepthStep = StepA * A.InvDepth + StepB * B.InvDepth + StepC * C.InvDepth;
			const double UStep = StepA * A.UOverDepth + StepB * B.UOverDepth + StepC * C.UOverDepth;
			const double VStep = StepA * A.VOverDepth + StepB * B.VOverDepth + StepC * C.VOverDepth;
			for (int32_t Y = MinY; Y <= MaxY; ++Y)
			{
				const double SampleX = MinX + 0.5;
				const double SampleY = Y + 0.5;
				double WA = Edge(B, C, SampleX, SampleY) * InvArea;
				double WB = Edge(C, A, SampleX, SampleY) * InvArea;
				double WC = Edge(A, B, SampleX, SampleY) * InvArea;
				double InvDepth = WA * A.InvDepth + WB * B.InvDepth + WC * C.InvDepth;
				double UOverDepth = WA * A.UOverDepth + WB * B.UOverDepth + WC * C.UOverDepth;
				double VOverDepth = WA * A.VOverDepth + WB * B.VOverDepth + WC * C.VOverDepth;
				float* DepthRow = Target.PrepareDepth(Y, MinX, MaxX);
				for (int32_t X = MinX; X <= MaxX;
					 ++X, WA += StepA, WB += StepB, WC += StepC, InvDepth += InvDepthStep, UOverDepth += UStep, VOverDepth += VStep)
				{
					if (WA < 0.0 || WB < 0.0 || WC < 0.0)
					{
						continue;
					}
					const double PixelDepth = 1.0 / InvDepth;
					if (static_cast<float>(PixelDepth) >= DepthRow[X])
					{
						continue;
					}
					FColour Colour;
					if (Shader(UOverDepth * PixelDepth, VOverDepth * PixelDepth, Colour))
					{
						Target.Write(X, Y, Colour);
						DepthRow[X] = static_cast<float>(PixelDepth);
					}
				}
			}
		}

		// Clips a convex polygon to the near plane, projects it and fills it as a fan.
		template <typename FShader>
		void FillPolygon(const FTarget& Target, const FCameraPoint* Corners, int32_t Count, const FShader& Shader)
		{
			std::array<FCameraPoint, 8> Clipped;
			int32_t ClippedCount = 0;
			for (int32_t Index = 0; Index < Count; ++Index)
			{
				const FCameraPoint& From = Corners[Index];
				const FCameraPoint& To = Corners[(Index + 1) % Count];
				const bool bFromIn = From.Forward >= NearPlane;
				const bool bToIn = To.Forward >= NearPlane;
				if (bFromIn)
				{
					Clipped[ClippedCount++] = From;
				}
				if (bFromIn != bToIn)
				{
					const double T = (NearPlane - From.Forward) / (To.Forward - From.Forward);
					Clipped[ClippedCount++] = {NearPlane, From.Right + (To.Right - From.Right) * T, From.Up + (To.Up - From.Up) * T,
						From.U + (To.U - From.U) * T, From.V + (To.V - From.V) * T};
				}
			}
			if (ClippedCount < 3)
			{
				return;
			}
			std::array<FScreenPoint, 8> Screen;
			for (int32_t Index = 0; Index < ClippedCount; ++Index)
			{
				Screen[Index] = Target.Project(Clipped[Index]);
			}
			for (int32_t Index = 1; Index + 1 < ClippedCount; ++Index)
			{
				FillTriangle(Target, Screen[0], Screen[Index], Screen[Index + 1], Shader);
			}
		}

		FColour Mix(FColour A, FColour B, double T)
		{
			const auto Channel = [T](uint8_t From, uint8_t To) { return static_cast<uint8_t>(std::lround(From + (To - From) * T)); };
			return {Channel(A.B, B.B), Channel(A.G, B.G), Channel(A.R, B.R)};
		}

		FColour Tint(FColour Colour, double Factor)
		{
			const auto Channel = [Factor](uint8_t Value) { return static_cast<uint8_t>((std::min)(255.0, Value * Factor)); };
			return {Channel(Colour.B), Channel(Colour.G), Channel(Colour.R)};
		}

		// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to a whole number.
		constexpr double RoundingShift = 6755399441055744.0;

		// Pixels whose background is settled together when the span's two ends allow it: a wide
		// span first, else its narrow ones, else pixel by pixel.
		constexpr size_t WideSpanPixels = 64;
		constexpr size_t SpanPixels = 16;

		// Distance to the nearest grid line, within the grid, without a division or a call. Right at
		// a half-way point the product's rounding may pick the farther line: both lie about 50 away
		// and a line is only drawn within 15, so the picture is the same either way.
		double GridOffset(double Along)
		{
			const double Nearest = (Along * (1.0 / GridSpacing) + RoundingShift) - RoundingShift;
			return std::fabs(Along - GridSpacing * Nearest);
		}

		// The floor of the row being drawn. A span settled from its ends costs two rays, not one a
		// pixel.
		struct FBackgroundRow : FFloorView
		{
			double FirstDescent, FirstAlongX, FirstAlongY; // the row's first pixel

			explicit FBackgroundRow(const FFloorView& View) : FFloorView(View) {}

			void SetRow(int32_t Y)
			{
				const FVector First = FirstRay(Y);
				FirstDescent = FVector::DotProduct(FloorNormal, First);
				FirstAlongX = FVector::DotProduct(StageX, First);
				FirstAlongY = FVector::DotProduct(StageY, First);
			}

			double Descent(size_t X) const { return FirstDescent + static_cast<double>(X) * DescentStep; }
			double AlongX(size_t X) const { return FirstAlongX + static_cast<double>(X) * AlongXStep; }
			double AlongY(size_t X) const { return FirstAlongY + static_cast<double>(X) * AlongYStep; }

			// The sky's shade (0 to 255) at a pixel whose ray does not reach the floor.
			size_t SkyShade(size_t X) const
			{
				const int32_t Shade = static_cast<int32_t>((std::min)(Descent(X) / 0.6, 1.0) * 255.0);
				return static_cast<size_t>((std::max)(Shade, 0));
			}

			bool IsSky(size_t X) const { return IsSkyRay(Descent(X)); }

			// Where a floor pixel's ray meets the floor, and how far that point moves to the next
			// pixel along each stage axis (d(-h A / B) for each screen axis), so lines stay about
			// one and a half pixels wide at any distance and angle.
			struct FFloorPoint
			{
				double X, Y, StepX, StepY, Scale;
				double XTerms[2], YTerms[2]; // the signed terms whose magnitudes sum to a step's
			};
			FFloorPoint FloorPoint(size_t Index) const { return FloorPointAt(static_cast<double>(Index)); }
			FFloorPoint FloorPointAt(double Column) const
			{
				const double RayDescent = FirstDescent + Column * DescentStep;
				const double RayX = FirstAlongX + Column * AlongXStep;
				const double RayY = FirstAlongY + Column * AlongYStep;
				const double Distance = -EyeHeight / RayDescent;
				FFloorPoint Point;
				Point.X = EyeX + Distance * RayX;
				Point.Y = EyeY + Distance * RayY;
				Point.Scale = EyeHeight * PixelStep / (RayDescent * RayDescent);
				Point.XTerms[0] = XRight * RayDescent - RayX * NormalRight;
				Point.XTerms[1] = XUp * RayDescent - RayX * NormalUp;
				Point.YTerms[0] = YRight * RayDescent - RayY * NormalRight;
				Point.YTerms[1] = YUp * RayDescent - RayY * NormalUp;
				Point.StepX = Point.Scale * (std::fabs(Point.XTerms[0]) + std::fabs(Point.XTerms[1]));
				Point.StepY = Point.Scale * (std::fabs(Point.YTerms[0]) + std::fabs(Point.YTerms[1]));
				return Point;
			}

			// The floor pixels from First to End (at most a narrow span, none of them sky), each by
			// its own floor point. The span is worked as one straight loop, every test made and the
			// first that holds chosen without a jump, so that pixels go in pairs through the vector
			// unit: near a line the answer changes every few pixels, too often for a branch anyway.
			void DrawFloorPixels(uint8_t* Row, size_t First, size_t End, const std::array<uint32_t, FloorMarkCount>& Words) const
			{
				const double MaximumStep = GridSpacing / MinimumCellPixels;
				std::array<double, SpanPixels> Marks;
				const int32_t Count = static_cast<int32_t>(End - First);
				const int32_t FirstColumn = static_cast<int32_t>(First);
				for (int32_t Index = 0; Index < Count; ++Index)
				{
					const FFloorPoint Point = FloorPointAt(static_cast<double>(FirstColumn + Index));
					const bool bOffGrid = (std::fabs(Point.X) > GridExtent) | (std::fabs(Point.Y) > GridExtent);
					const bool bXAxis = std::fabs(Point.Y) < 1.5 * Point.StepY;
					const bool bYAxis = std::fabs(Point.X) < 1.5 * Point.StepX;
					// Lines fade where the cells get too small to draw.
					const bool bLine = ((Point.StepX < MaximumStep) & (GridOffset(Point.X) < 0.75 * Point.StepX)) |
						((Point.StepY < MaximumStep) & (GridOffset(Point.Y) < 0.75 * Point.StepY));
					// Held as a double, the vector unit's own lane width beside the tests.
					double Mark = bLine ? MarkValue(EFloorMark::Line) : MarkValue(EFloorMark::Plain);
					Mark = bYAxis ? MarkValue(EFloorMark::YAxis) : Mark;
					Mark = bXAxis ? MarkValue(EFloorMark::XAxis) : Mark;
					Marks[static_cast<size_t>(Index)] = bOffGrid ? MarkValue(EFloorMark::Plain) : Mark;
				}
				for (int32_t Index = 0; Index < Count; ++Index)
				{
					std::memcpy(
						Row + (First + static_cast<size_t>(Index)) * 4, &Words[static_cast<size_t>(Marks[static_cast<size_t>(Index)])], 4);
				}
			}

			// True when every pixel from First to Last (all on the floor) is plain floor. Along a
			// row the descent and the movements are linear, so each floor coordinate runs
			// monotonically between its values at the ends, the scale too, and each step is the
			// scale times a sum of magnitudes of linear terms: it lies between bounds taken at the
			// ends. No line is drawn where the range of a coordinate, widened by its widest step,
			// holds no multiple of the grid spacing, or holds no zero while its narrowest step
			// fades the lines. The slack covers rounding; a NaN or an infinity fails every
			// comparison and leaves the pixels to be drawn one by one.
			bool IsPlainFloor(size_t First, size_t Last) const
			{
				const FFloorPoint A = FloorPoint(First);
				const FFloorPoint B = FloorPoint(Last);
				const double MostScale = (std::max)(A.Scale, B.Scale);
				const double LeastScale = (std::min)(A.Scale, B.Scale);
				const auto IsClear = [MostScale, LeastScale](
										 double From, double To, const double(&FromTerms)[2], const double(&ToTerms)[2]) {
					double Most = 0.0;
					double Least = 0.0;
					for (size_t Term = 0; Term < 2; ++Term)
					{
						const double FromSize = std::fabs(FromTerms[Term]);
						const double ToSize = std::fabs(ToTerms[Term]);
						Most += (std::max)(FromSize, ToSize);
						// A term that changes sign passes through zero inside the span.
						Least += (FromTerms[Term] > 0.0) == (ToTerms[Term] > 0.0) ? (std::min)(FromSize, ToSize) : 0.0;
					}
					const double Slack = 1e-9 * ((std::max)(std::fabs(From), std::fabs(To)) + 1.0);
					const double Margin = 1.5 * MostScale * Most * (1.0 + 1e-9) + Slack;
					const double Low = (std::min)(From, To);
					const double High = (std::max)(From, To);
					if ((Low > GridExtent + Slack) || (High < -GridExtent - Slack))
					{
						return true; // off the grid all the way
					}
					if (LeastScale * Least * (1.0 - 1e-9) > GridSpacing / MinimumCellPixels)
					{
						return Low - Margin > 0.0 || High + Margin < 0.0; // lines faded: only the axis
					}
					const double Cell = std::floor((Low - Margin) / GridSpacing);
					return Cell == std::floor((High + Margin) / GridSpacing) && (Low - Margin) > Cell * GridSpacing;
				};
				return IsClear(A.X, B.X, A.XTerms, B.XTerms) && IsClear(A.Y, B.Y, A.YTerms, B.YTerms);
			}
		};

		void WriteSpan(uint8_t* Row, size_t First, size_t End, uint32_t Pixel)
		{
			for (size_t X = First; X < End; ++X)
			{
				std::memcpy(Row + X * 4, &Pixel, 4);
			}
		}

		// Sky above the stage's floor plane, the floor with its metre grid below. Pixels are settled
		// a span at a time where the span's ends show that nothing in it changes (a sky shade or
		// plain floor), else one by one.
		void DrawBackground(const FTarget& Target)
		{
			const size_t Width = static_cast<size_t>(Target.Width);
			FBackgroundRow View(*Target.Floor);
			const auto Pack = [&Target](FColour Colour) {
				uint8_t Bytes[4];
				Bytes[Target.BlueOffset] = Colour.B;
				Bytes[1] = Colour.G;
				Bytes[Target.RedOffset] = Colour.R;
				Bytes[3] = 255;
				uint32_t Word = 0;
				std::memcpy(&Word, Bytes, sizeof(Word));
				return Word;
			};
			std::array<uint32_t, 256> Sky;
			for (size_t Index = 0; Index < Sky.size(); ++Index)
			{
				Sky[Index] = Pack(Mix(SkyHorizon, SkyTop, static_cast<double>(Index) / 255.0));
			}
			std::array<uint32_t, FloorMarkCount> FloorWords;
			FloorWords[static_cast<size_t>(EFloorMark::Plain)] = Pack(Floor);
			FloorWords[static_cast<size_t>(EFloorMark::Line)] = Pack(GridLine);
			FloorWords[static_cast<size_t>(EFloorMark::XAxis)] = Pack(StageXAxis);
			FloorWords[static_cast<size_t>(EFloorMark::YAxis)] = Pack(StageYAxis);
			const uint32_t PlainFloor = FloorWords[static_cast<size_t>(EFloorMark::Plain)];

			for (int32_t Y = Target.FirstRow; Y < Target.EndRow; ++Y)
			{
				View.SetRow(Y);
				uint8_t* const Row = Target.Pixels + static_cast<size_t>(Y) * static_cast<size_t>(Target.Pitch);
				// One colour from First to End, when the ends show it; the descent runs monotonically
				// along the row, and the sky's shade with it.
				const auto SettleSpan = [&](size_t SpanFirst, size_t SpanEnd) {
					const size_t SpanLast = SpanEnd - 1;
					const bool bFirstSky = View.IsSky(SpanFirst);
					const bool bLastSky = View.IsSky(SpanLast);
					if (bFirstSky && bLastSky && View.SkyShade(SpanFirst) == View.SkyShade(SpanLast))
					{
						WriteSpan(Row, SpanFirst, SpanEnd, Sky[View.SkyShade(SpanFirst)]);
						return true;
					}
					if (!bFirstSky && !bLastSky && View.IsPlainFloor(SpanFirst, SpanLast))
					{
						WriteSpan(Row, SpanFirst, SpanEnd, PlainFloor);
						return true;
					}
					return false;
				};
				for (size_t WideFirst = 0; WideFirst < Width; WideFirst += WideSpanPixels)
				{
					const size_t WideEnd = (std::min)(WideFirst + WideSpanPixels, Width);
					if (SettleSpan(WideFirst, WideEnd))
					{
						continue;
					}
					for (size_t SpanFirst = WideFirst; SpanFirst < WideEnd; SpanFirst += SpanPixels)
					{
						const size_t SpanEnd = (std::min)(SpanFirst + SpanPixels, WideEnd);
						if (SettleSpan(SpanFirst, SpanEnd))
						{
							continue;
						}
						// All floor unless the horizon crosses the span (the descent is monotonic).
						if (!View.IsSky(SpanFirst) && !View.IsSky(SpanEnd - 1))
						{
							View.DrawFloorPixels(Row, SpanFirst, SpanEnd, FloorWords);
							continue;
						}
						for (size_t X = SpanFirst; X < SpanEnd; ++X)
						{
							if (View.IsSky(X))
							{
								std::memcpy(Row + X * 4, &Sky[View.SkyShade(X)], 4);
							}
							else
							{
								View.DrawFloorPixels(Row, X, X + 1, FloorWords);
							}
						}
					}
				}
			}
		}
		void DrawPillar(const FTarget& Target, const FPillar& Pillar)
		{
			const double L = Pillar.X - Pillar.HalfSide, R = Pillar.X + Pillar.HalfSide;
			const double B = Pillar.Y - Pillar.HalfSide, F = Pillar.Y + Pillar.HalfSide;
			const double H = Pillar.Height;
			struct FFace
			{
				FVector Corners[4];
				double Shade;
			};
			const FFace Faces[] = {
				{{{L, B, 0.0}, {R, B, 0.0}, {R, B, H}, {L, B, H}}, 0.75},
				{{{L, F, 0.0}, {R, F, 0.0}, {R, F, H}, {L, F, H}}, 0.9},
				{{{L, B, 0.0}, {L, F, 0.0}, {L, F, H}, {L, B, H}}, 0.6},
				{{{R, B, 0.0}, {R, F, 0.0}, {R, F, H}, {R, B, H}}, 1.0},
				{{{L, B, H}, {R, B, H}, {R, F, H}, {L, F, H}}, 1.2},
			};
			for (const FFace& Face : Faces)
			{
				const FColour Colour = Tint(Pillar.Colour, Face.Shade);
				FCameraPoint Corners[4];
				for (int32_t Index = 0; Index < 4; ++Index)
				{
					Corners[Index] = Target.ToCamera(Face.Corners[Index]);
				}
				FillPolygon(Target, Corners, 4, [Colour](double, double, FColour& Out) {
					Out = Colour;
					return true;
				});
			}
		}

		// The plane mesh: 100 x 100 in local X-Y; texture U along +X, V along +Y.
		void DrawCard(const FTarget& Target, const FRenderCard& Card)
		{
			if (!Card.Picture || !Card.Picture->Bytes || Card.Picture->Width <= 0 || Card.Picture->Height <= 0)
			{
				return;
			}
			const double Half = FTalentCardPlacement::PlaneSize / 2.0;
			const double Local[4][2] = {{-Half, -Half}, {Half, -Half}, {Half, Half}, {-Half, Half}};
			FCameraPoint Corners[4];
			for (int32_t Index = 0; Index < 4; ++Index)
			{
				const FVector World = Card.World.TransformPosition(FVector(Local[Index][0], Local[Index][1], 0.0));
				Corners[Index] = Target.ToCamera(World, Local[Index][0] / FTalentCardPlacement::PlaneSize + 0.5,
					Local[Index][1] / FTalentCardPlacement::PlaneSize + 0.5);
			}
			const FHostPicture& Picture = *Card.Picture;
			const FSrgbTables& Tables = SrgbTables();
			const float Brightness = Card.Brightness;
			FillPolygon(Target, Corners, 4, [&Picture, &Tables, Brightness](double U, double V, FColour& Out) {
				// Nearest texel, clamped at the edges.
				const int32_t TexelX = std::clamp(static_cast<int32_t>(U * Picture.Width), 0, Picture.Width - 1);
				const int32_t TexelY = std::clamp(static_cast<int32_t>(V * Picture.Height), 0, Picture.Height - 1);
				const uint8_t* Texel = Picture.Bytes.get() + static_cast<size_t>(TexelY) * Picture.Pitch + static_cast<size_t>(TexelX) * 4;
				const FOrvixTalentShade Shade = FOrvixTalentMaterial::Shade(
					Tables.ToLinear[Texel[2]], Tables.ToLinear[Texel[1]], Tables.ToLinear[Texel[0]], Texel[3] / 255.0f, Brightness);
				if (!Shade.bKept)
				{
					return false;
				}
				Out = {Tables.Encode(Shade.B), Tables.Encode(Shade.G), Tables.Encode(Shade.R)};
				return true;
			});
		}
	}

	double FSoftwareRenderer::FocalLengthInPixels(const FRenderView& View, int32_t Width)
	{
		return static_cast<double>(Width) * View.FocalLength / View.SensorWidth;
	}

	void FSoftwareRenderer::Draw(
		const FRenderScene& Scene, uint8_t* Pixels, int32_t Width, int32_t Height, int32_t Pitch, EPixelOrder Order)
	{
		const int32_t BlueOffset = Order == EPixelOrder::Bgra ? 0 : 2;
		const int32_t RedOffset = 2 - BlueOffset;
		if (Width <= 0 || Height <= 0)
		{
			return;
		}
		if (!Scene.bHasView || Scene.View.FocalLength <= 0.0f || Scene.View.SensorWidth <= 0.0f)
		{
			for (int32_t Y = 0; Y < Height; ++Y)
			{
				uint8_t* Pixel = Pixels + static_cast<size_t>(Y) * Pitch;
				for (int32_t X = 0; X < Width; ++X, Pixel += 4)
				{
					Pixel[BlueOffset] = SkyTop.B;
					Pixel[1] = SkyTop.G;
					Pixel[RedOffset] = SkyTop.R;
					Pixel[3] = 255;
				}
			}
			return;
		}
		Depth.resize(static_cast<size_t>(Width) * Height);
		DepthFirst.assign(static_cast<size_t>(Height), 0);
		DepthEnd.assign(static_cast<size_t>(Height), 0);
		const FQuat Rotation = Scene.View.Camera.Rotation.GetNormalized();
		const double FocalPixels = FocalLengthInPixels(Scene.View, Width);
		const FFloorView Floor(Rotation, Scene.View.Camera.Translation, Scene.Stage, FocalPixels, Width / 2.0, Height / 2.0);
		const FTarget Whole = {Pixels, Width, Height, Pitch, 0, Height, BlueOffset, RedOffset, Depth.data(), DepthFirst.data(),
			DepthEnd.data(), &Floor, Scene.View.Camera.Translation, Rotation, FocalPixels, Width / 2.0, Height / 2.0};

		// Bands of rows share nothing they write (pixels and depth are per row), so they draw at once.
		const auto DrawBand = [&Scene](FTarget Target) {
			DrawBackground(Target);
			if (Scene.bDrawMarkers)
			{
				for (const FPillar& Pillar : Pillars)
				{
					DrawPillar(Target, Pillar);
				}
			}
			for (const FRenderCard& Card : Scene.Cards)
			{
				DrawCard(Target, Card);
			}
		};
		const int32_t Bands = std::clamp(Height / MinimumBandRows, 1, Workers.GetWorkerCount() + 1);
		Workers.Run(Bands, [&Whole, &DrawBand, Bands, Height](int32_t Band) {
			FTarget Target = Whole;
			Target.FirstRow = Height * Band / Bands;
			Target.EndRow = Height * (Band + 1) / Bands;
			DrawBand(Target);
		});
	}
}
