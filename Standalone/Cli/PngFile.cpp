/*
 * Reads and writes 8-bit BGRA pictures as PNG files through libpng's simplified png_image
 * interface. Both functions start from a zeroed, versioned png_image made by MakeImage and set its
 * format to BGRA, so libpng converts to or from whatever layout the file holds. On a libpng
 * failure they copy its message into OutError and release the image; the output arguments are only
 * written on success.
 */
#include "Cli/PngFile.h"

#include <png.h>

#include <cstring>

namespace Orvix::Cli
{
	namespace
	{
		// libpng's simplified interface: 8-bit sRGB formats carry straight (not premultiplied) alpha.
		png_image MakeImage()
		{
			// The simplified interface expects every field, the opaque pointer included, to be
			// zero apart from the version before the first call.
			png_image Image;
			std::memset(&Image, 0, sizeof(Image));
			Image.version = PNG_IMAGE_VERSION;
			return Image;
		}
	}

	bool WritePngBgra(const std::string& Path, const std::vector<uint8_t>& Bgra, int32_t Width, int32_t Height, std::string& OutError)
	{
		// Rows carry no padding, so a 2 by 2 picture must be exactly 16 bytes; a size mismatch or
		// an empty picture fails before libpng is called.
		if (Width <= 0 || Height <= 0 || Bgra.size() != static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4)
		{
			OutError = "no picture to write";
			return false;
		}
		png_image Image = MakeImage();
		Image.width = static_cast<png_uint_32>(Width);
		Image.height = static_cast<png_uint_32>(Height);
		Image.format = PNG_FORMAT_BGRA;
		// A row stride of Width * 4 matches the gapless BGRA rows, top row first.
		if (!png_image_write_to_file(&Image, Path.c_str(), 0, Bgra.data(), Width * 4, nullptr))
		{
			OutError = "could not write " + Path + ": " + Image.message;
			png_image_free(&Image);
			return false;
		}
		return true;
	}

	bool ReadPngBgra(const std::string& Path, std::vector<uint8_t>& OutBgra, int32_t& OutWidth, int32_t& OutHeight, std::string& OutError)
	{
		png_image Image = MakeImage();
		if (!png_image_begin_read_from_file(&Image, Path.c_str()))
		{
			OutError = "could not read " + Path + ": " + Image.message;
			png_image_free(&Image);
			return false;
		}
		// The format must be set before PNG_IMAGE_SIZE, which sizes the buffer from it: 4 bytes
		// per pixel for BGRA, whatever the file stores.
		Image.format = PNG_FORMAT_BGRA;
		std::vector<uint8_t> Bytes(PNG_IMAGE_SIZE(Image));
		if (!png_image_finish_read(&Image, nullptr, Bytes.data(), 0, nullptr))
		{
			OutError = "could not read " + Path + ": " + Image.message;
			png_image_free(&Image);
			return false;
		}
		OutBgra = std::move(Bytes);
		OutWidth = static_cast<int32_t>(Image.width);
		OutHeight = static_cast<int32_t>(Image.height);
		return true;
	}
}
