/*
 * Reads one hexadecimal datagram per input line, decodes it as the link's receiver would, and
 * writes one JSON object per line. DecodeDatagram tries the talent, native camera and FreeD
 * decoders in turn. Only when all three refuse does RejectionReason run the decoder the first
 * bytes point to again, this time asking for its reason. A malformed line is reported on Err and
 * sets the exit code to 1, but reading goes on.
 */
#include "Cli/DecodeCommand.h"

#include "Cli/HexDatagram.h"
#include "Cli/JsonLine.h"
#include "Cli/ParseOptions.h"
#include "Cli/PoseJson.h"
#include "Core/Tracking/OrvixLinkReceiver.h"

#include <iostream>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		// The check that refused Bytes, from the decoder its first bytes point to.
		std::string RejectionReason(const std::vector<uint8_t>& Bytes)
		{
			const int32_t Size = int32_t(Bytes.size());
			const char* Reason = nullptr;
			FOrvixTalentPose Talent;
			FOrvixCameraPose Camera;
			// "OVX" followed by 'T' picks the talent decoder and by 'C' the native camera decoder.
			// Anything else, including input shorter than four bytes, goes to FreeD with a
			// default-constructed lens.
			const bool bNativeMagic = Size >= 4 && Bytes[0] == 'O' && Bytes[1] == 'V' && Bytes[2] == 'X';
			if (bNativeMagic && Bytes[3] == 'T')
			{
				DecodeTalent(Bytes.data(), Size, Talent, &Reason);
			}
			else if (bNativeMagic && Bytes[3] == 'C')
			{
				DecodeOrvix(Bytes.data(), Size, Camera, &Reason);
			}
			else
			{
				DecodeFreeD(Bytes.data(), Size, FOrvixFreeDLens(), Camera, &Reason);
			}
			// A decoder that refuses without setting Reason leaves it null, which gives "unknown".
			return Reason != nullptr ? Reason : "unknown";
		}

		// The receiver's order: talent, native camera, FreeD.
		nlohmann::ordered_json DecodeDatagram(const std::vector<uint8_t>& Bytes)
		{
			const int32_t Size = int32_t(Bytes.size());
			FOrvixTalentPose Talent;
			Talent.TalentId = -1; // tells a filled record with talent number 0 from a rejected one
			// TalentId can only become 0 if the decoder wrote it, since it starts at −1. Such a
			// record is output as a talent, with false as TalentPoseJson's second argument and a
			// reason added, and is never tried as a camera.
			if (FOrvixLinkReceiver::DecodeTalent(Bytes.data(), Size, Talent) || Talent.TalentId == 0)
			{
				nlohmann::ordered_json Json = TalentPoseJson(Talent, Talent.TalentId != 0);
				if (Talent.TalentId == 0)
				{
					Json["reason"] = "talent number 0";
				}
				return Json;
			}
			FOrvixCameraPose Camera;
			if (FOrvixLinkReceiver::DecodeOrvix(Bytes.data(), Size, Camera) || FOrvixLinkReceiver::DecodeFreeD(Bytes.data(), Size, Camera))
			{
				return CameraPoseJson(Camera);
			}
			nlohmann::ordered_json Rejected;
			Rejected["accepted"] = false;
			Rejected["reason"] = RejectionReason(Bytes);
			return Rejected;
		}
	}

	int RunDecode(std::span<const char* const> Args, std::istream& In, std::ostream& Out, std::ostream& Err)
	{
		CLI::App App("Decodes tracking datagrams read from standard input, one per line as hexadecimal (spaces ignored, "
					 "'#' starts a comment), into one JSON line each.",
			"orvix-link decode");
		int ExitCode = 0;
		if (!ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode;
		}

		std::string Line;
		std::vector<uint8_t> Bytes;
		std::string Error;
		int LineNumber = 0;
		while (std::getline(In, Line))
		{
			++LineNumber;
			// A bad line writes no JSON. It makes the exit code 1 but does not stop the loop.
			if (!ParseHexDatagram(Line, Bytes, Error))
			{
				Err << "orvix-link decode: line " << LineNumber << ": malformed hex: " << Error << '\n';
				ExitCode = 1;
				continue;
			}
			// Blank and comment-only lines give no bytes and no output, so output lines need not
			// match input line numbers.
			if (Bytes.empty())
			{
				continue;
			}
			Out << JsonLine(DecodeDatagram(Bytes)) << '\n';
		}
		Out.flush();
		return ExitCode;
	}

	int RunDecodeCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		return RunDecode(Args, std::cin, Out, Err);
	}
}
