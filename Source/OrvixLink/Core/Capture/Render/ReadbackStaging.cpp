#include "Core/Capture/Render/ReadbackStaging.h"

namespace Orvix
{
	std::optional<size_t> FindCopyInStaging(EReadbackStaging Layout, const FCaptureRect& Copy, int32_t RowPitchInPixels, int32_t Rows)
	{
		const FIntPoint Corner = Layout == EReadbackStaging::SourceSized ? Copy.Position : FIntPoint(0, 0);
		// In 64 bits: a broken pitch or row count must not wrap into a pass.
		if (Corner.X < 0 || Corner.Y < 0 || static_cast<int64_t>(RowPitchInPixels) < static_cast<int64_t>(Corner.X) + Copy.Size.X ||
			static_cast<int64_t>(Rows) < static_cast<int64_t>(Corner.Y) + Copy.Size.Y)
		{
			return std::nullopt;
		}
		return (static_cast<size_t>(Corner.Y) * static_cast<size_t>(RowPitchInPixels) + static_cast<size_t>(Corner.X)) * 4;
	}
}
