/*
 * Packs one frame's tracking snapshot, with its sequence number and primary time, into a
 * fixed-layout little-endian record, and unpacks it again. The record is a 38-byte header followed
 * by 73 bytes per camera and 85 per talent. Decoding checks the size, magic, version, flags,
 * counts, ids and finiteness of every value before it fills OutFrame. The text pair carries the
 * same record as lower-case hex, two characters a byte.
 */
#include "Core/Cluster/ClusterFrame.h"

#include "Core/Platform/StringFormat.h"
#include "Core/Tracking/WireBytes.h"

#include <cmath>
#include <set>

namespace Orvix
{
	namespace
	{
		using namespace WireBytes;

		constexpr uint8_t Magic[4] = {'O', 'V', 'X', 'K'};
		// Each flag is bit 0 of its own byte; the decoder rejects any other bit set in that byte.
		constexpr uint8_t HasLastCameraFlag = 0x01;
		constexpr uint8_t NativeFlag = 0x01;
		constexpr uint8_t VisibleFlag = 0x01;

		// magic 4, version 1, flags 1, cameras 2, talents 2, sequence 8, primary time 8, last camera 4,
		// packet count 8.
		constexpr size_t HeaderBytes = 38;
		// id 4, flags 1, location 24, rotation 24, field of view, aspect ratio, focus 12, received 8.
		constexpr size_t CameraBytes = 73;
		// id 4, flags 1, location, width, height 72, received 8.
		constexpr size_t TalentBytes = 85;

		// Appends little-endian values to the end of the vector it was given.
		class FWriter
		{
		public:
			explicit FWriter(std::vector<uint8_t>& InBytes) : Bytes(InBytes) {}
			void U8(uint8_t Value) { Bytes.push_back(Value); }
			// Low byte first, the same order as the wider writes.
			void U16(uint16_t Value)
			{
				U8(uint8_t(Value));
				U8(uint8_t(Value >> 8));
			}
			void U32(uint32_t Value)
			{
				Grow(4, [Value](uint8_t* At) { WriteUint32Le(At, Value); });
			}
			void U64(uint64_t Value)
			{
				Grow(8, [Value](uint8_t* At) { WriteUint64Le(At, Value); });
			}
			void F32(float Value)
			{
				Grow(4, [Value](uint8_t* At) { WriteFloatLe(At, Value); });
			}
			void F64(double Value)
			{
				Grow(8, [Value](uint8_t* At) { WriteDoubleLe(At, Value); });
			}
			void Vector(const FVector& Value)
			{
				F64(Value.X);
				F64(Value.Y);
				F64(Value.Z);
			}

		private:
			// The offset is taken before the resize and the pointer after it, because resize may
			// move the buffer.
			template <typename WriteType>
			void Grow(size_t Size, WriteType Write)
			{
				const size_t At = Bytes.size();
				Bytes.resize(At + Size);
				Write(Bytes.data() + At);
			}
			std::vector<uint8_t>& Bytes;
		};

		// Reads within bounds the caller checked once for the whole record; remembers a number that
		// is not finite, which no pose may hold.
		class FReader
		{
		public:
			explicit FReader(const uint8_t* InAt) : At(InAt) {}
			uint8_t U8() { return *At++; }
			uint16_t U16()
			{
				const uint16_t Value = uint16_t(At[0] | (At[1] << 8));
				At += 2;
				return Value;
			}
			uint32_t U32() { return Take(4, ReadUint32Le(At)); }
			uint64_t U64() { return Take(8, ReadUint64Le(At)); }
			float F32() { return Finite(Take(4, ReadFloatLe(At))); }
			double F64() { return Finite(Take(8, ReadDoubleLe(At))); }
			FVector Vector()
			{
				const double X = F64();
				const double Y = F64();
				const double Z = F64();
				return FVector(X, Y, Z);
			}
			bool HasNonFinite() const { return bNonFinite; }

		private:
			template <typename ValueType>
			ValueType Take(size_t Size, ValueType Value)
			{
				At += Size;
				return Value;
			}
			template <typename ValueType>
			ValueType Finite(ValueType Value)
			{
				// The flag is sticky, so one check after the whole record catches a NaN or
				// infinity in any field.
				bNonFinite = bNonFinite || !std::isfinite(Value);
				return Value;
			}
			const uint8_t* At;
			bool bNonFinite = false;
		};

		// Only lower-case digits map to values; 'A' returns -1, so the text must be exactly as
		// EncodeClusterFrameText writes it.
		int HexDigit(char Char)
		{
			if (Char >= '0' && Char <= '9')
			{
				return Char - '0';
			}
			if (Char >= 'a' && Char <= 'f')
			{
				return Char - 'a' + 10;
			}
			return -1;
		}
	}

	std::vector<uint8_t> EncodeClusterFrame(const FOrvixClusterFrame& Frame)
	{
		const FOrvixTrackingSnapshot& Tracking = Frame.Tracking;
		std::vector<uint8_t> Bytes;
		// Reserves the exact size: two cameras and one talent take 38 + 146 + 85 = 269 bytes.
		Bytes.reserve(HeaderBytes + Tracking.Cameras.size() * CameraBytes + Tracking.Talents.size() * TalentBytes);
		FWriter Write(Bytes);
		for (const uint8_t Byte : Magic)
		{
			Write.U8(Byte);
		}
		Write.U8(ClusterFrameVersion);
		Write.U8(Tracking.bHasLastCamera ? HasLastCameraFlag : 0);
		// The counts go out as 16 bits; the decoder accepts at most MaxCameras and MaxTalents.
		Write.U16(uint16_t(Tracking.Cameras.size()));
		Write.U16(uint16_t(Tracking.Talents.size()));
		Write.U64(Frame.Sequence);
		Write.F64(Frame.PrimaryTime);
		// Written even when the flag is clear, so the header keeps its fixed size.
		Write.U32(uint32_t(Tracking.LastCameraId));
		Write.U64(uint64_t(Tracking.PacketCount));
		for (const FOrvixCameraPose& Pose : Tracking.Cameras)
		{
			Write.U32(uint32_t(Pose.CameraId));
			Write.U8(Pose.bNative ? NativeFlag : 0);
			Write.Vector(Pose.Location);
			Write.F64(Pose.Rotation.Pitch);
			Write.F64(Pose.Rotation.Yaw);
			Write.F64(Pose.Rotation.Roll);
			Write.F32(Pose.FieldOfView);
			Write.F32(Pose.AspectRatio);
			Write.F32(Pose.FocusDistance);
			Write.F64(Pose.ReceivedTime);
		}
		for (const FOrvixTalentPose& Pose : Tracking.Talents)
		{
			Write.U32(uint32_t(Pose.TalentId));
			Write.U8(Pose.bVisible ? VisibleFlag : 0);
			Write.Vector(Pose.Location);
			Write.Vector(Pose.WidthVector);
			Write.Vector(Pose.HeightVector);
			Write.F64(Pose.ReceivedTime);
		}
		return Bytes;
	}

	bool DecodeClusterFrame(std::span<const uint8_t> Bytes, FOrvixClusterFrame& OutFrame, std::string& OutError)
	{
		// FReader checks no bounds, so the header must be present before anything is read.
		if (Bytes.size() < HeaderBytes)
		{
			OutError = Printf("cluster frame of %zu bytes is shorter than its %zu-byte header", Bytes.size(), HeaderBytes);
			return false;
		}
		FReader Read(Bytes.data());
		for (const uint8_t Byte : Magic)
		{
			if (Read.U8() != Byte)
			{
				OutError = "not a cluster frame (no \"OVXK\" at its start)";
				return false;
			}
		}
		const uint8_t Version = Read.U8();
		if (Version != ClusterFrameVersion)
		{
			OutError = Printf("cluster frame version %u is not %u (nodes running different plugin versions?)", unsigned(Version),
				unsigned(ClusterFrameVersion));
			return false;
		}
		const uint8_t Flags = Read.U8();
		const size_t CameraCount = Read.U16();
		const size_t TalentCount = Read.U16();
		// The counts are bounded here, before they are used to compute the expected size.
		if ((Flags & ~HasLastCameraFlag) != 0 || CameraCount > size_t(FOrvixTrackingSnapshot::MaxCameras) ||
			TalentCount > size_t(FOrvixTrackingSnapshot::MaxTalents))
		{
			OutError = Printf("cluster frame flags 0x%02x, %zu cameras, %zu talents: at most %d cameras and %d talents", unsigned(Flags),
				CameraCount, TalentCount, FOrvixTrackingSnapshot::MaxCameras, FOrvixTrackingSnapshot::MaxTalents);
			return false;
		}
		// The size must match exactly, so trailing bytes fail as well as short ones; two cameras
		// and one talent must give 269 bytes.
		const size_t Expected = HeaderBytes + CameraCount * CameraBytes + TalentCount * TalentBytes;
		if (Bytes.size() != Expected)
		{
			OutError = Printf("cluster frame of %zu bytes, %zu expected for %zu cameras and %zu talents", Bytes.size(), Expected,
				CameraCount, TalentCount);
			return false;
		}

		// The frame is decoded into a local and moved out only at the end, so a failure leaves
		// OutFrame as it was.
		FOrvixClusterFrame Frame;
		FOrvixTrackingSnapshot& Tracking = Frame.Tracking;
		Tracking.bHasLastCamera = (Flags & HasLastCameraFlag) != 0;
		Frame.Sequence = Read.U64();
		Frame.PrimaryTime = Read.F64();
		Tracking.LastCameraId = int32_t(Read.U32());
		Tracking.PacketCount = int64_t(Read.U64());
		std::set<int32_t> CameraIds;
		for (size_t Index = 0; Index < CameraCount; ++Index)
		{
			FOrvixCameraPose Pose;
			Pose.CameraId = int32_t(Read.U32());
			const uint8_t PoseFlags = Read.U8();
			Pose.bNative = (PoseFlags & NativeFlag) != 0;
			Pose.Location = Read.Vector();
			Pose.Rotation.Pitch = Read.F64();
			Pose.Rotation.Yaw = Read.F64();
			Pose.Rotation.Roll = Read.F64();
			Pose.FieldOfView = Read.F32();
			Pose.AspectRatio = Read.F32();
			Pose.FocusDistance = Read.F32();
			Pose.ReceivedTime = Read.F64();
			// A camera id may appear only once; the set catches a repeat, and the error names the
			// id that was read.
			if ((PoseFlags & ~NativeFlag) != 0 || !CameraIds.insert(Pose.CameraId).second)
			{
				OutError = Printf("cluster frame camera %d: repeated, or unknown flags 0x%02x", Pose.CameraId, unsigned(PoseFlags));
				return false;
			}
			Tracking.Cameras.push_back(Pose);
		}
		std::set<int32_t> TalentIds;
		for (size_t Index = 0; Index < TalentCount; ++Index)
		{
			FOrvixTalentPose Pose;
			Pose.TalentId = int32_t(Read.U32());
			const uint8_t PoseFlags = Read.U8();
			Pose.bVisible = (PoseFlags & VisibleFlag) != 0;
			Pose.Location = Read.Vector();
			Pose.WidthVector = Read.Vector();
			Pose.HeightVector = Read.Vector();
			Pose.ReceivedTime = Read.F64();
			// Talent ids must also be above 0, which camera ids need not be.
			if (Pose.TalentId <= 0 || (PoseFlags & ~VisibleFlag) != 0 || !TalentIds.insert(Pose.TalentId).second)
			{
				OutError =
					Printf("cluster frame talent %d: not above 0, repeated, or unknown flags 0x%02x", Pose.TalentId, unsigned(PoseFlags));
				return false;
			}
			Tracking.Talents.push_back(Pose);
		}
		// Checked once after every field is read, using the reader's sticky flag.
		if (Read.HasNonFinite())
		{
			OutError = "cluster frame holds a number that is not finite";
			return false;
		}
		// The camera named as the last one must have a pose in this record.
		if (Tracking.bHasLastCamera && CameraIds.count(Tracking.LastCameraId) == 0)
		{
			OutError = Printf("cluster frame names camera %d as the last to speak but holds no pose of it", Tracking.LastCameraId);
			return false;
		}
		if (Tracking.PacketCount < 0)
		{
			OutError = "cluster frame holds a negative packet count";
			return false;
		}
		OutFrame = std::move(Frame);
		return true;
	}

	std::string EncodeClusterFrameText(const FOrvixClusterFrame& Frame)
	{
		// Each byte is written high nibble first, so 0x4F becomes "4f".
		constexpr char Digits[] = "0123456789abcdef";
		const std::vector<uint8_t> Bytes = EncodeClusterFrame(Frame);
		std::string Text;
		Text.reserve(Bytes.size() * 2);
		for (const uint8_t Byte : Bytes)
		{
			Text.push_back(Digits[Byte >> 4]);
			Text.push_back(Digits[Byte & 0x0F]);
		}
		return Text;
	}

	bool DecodeClusterFrameText(std::string_view Text, FOrvixClusterFrame& OutFrame, std::string& OutError)
	{
		// An odd length cannot be whole bytes, and the loop below reads characters in pairs.
		if (Text.size() % 2 != 0)
		{
			OutError = Printf("cluster frame text of %zu characters is not whole bytes", Text.size());
			return false;
		}
		std::vector<uint8_t> Bytes(Text.size() / 2);
		for (size_t Index = 0; Index < Bytes.size(); ++Index)
		{
			const int High = HexDigit(Text[2 * Index]);
			const int Low = HexDigit(Text[2 * Index + 1]);
			if (High < 0 || Low < 0)
			{
				OutError = Printf("cluster frame text has a character that is not a lower-case hex digit at %zu", 2 * Index);
				return false;
			}
			// The two digits combine high then low: "4f" gives 0x4F.
			Bytes[Index] = uint8_t(High << 4 | Low);
		}
		return DecodeClusterFrame(Bytes, OutFrame, OutError);
	}
}
