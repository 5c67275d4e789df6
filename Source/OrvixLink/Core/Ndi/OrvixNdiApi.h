/*
 * Gives the project one description of the NDI runtime's C interface: plain structs that callers
 * fill and pass by pointer, opaque handle types, a function-pointer type for each export's
 * signature, and named constants for the integer fields. The static_asserts at the end pin the
 * size and every field offset of each struct, so a layout that drifts from the runtime's fails to
 * compile instead of misreading memory at run time. A caller such as OrvixNdiInput fills a
 * settings struct, passes its address to a create function, keeps the returned handle, and gives
 * each captured frame back to the matching free function.
 */
#pragma once

// Our own declarations of the NDI C interface the system calls, written from its documented
// binary layout (64-bit). The only place in the project that declares NDI types. Every enum of
// the interface is a 32-bit integer on the wire, so they are plain int32_t values here.

#include <cstddef>
#include <cstdint>

// C linkage and plain C types only, so the structs stay standard-layout and offsetof below is well
// defined.
extern "C"
{
	// Opaque handles owned by the runtime; OrvixNdiInput treats a null return from a create call
	// as failure and never dereferences them.
	typedef void* NDIlib_find_instance_t;
	typedef void* NDIlib_recv_instance_t;
	typedef void* NDIlib_send_instance_t;

	// Each enum type is a 32-bit integer, so a constant can be any value (negative ones included)
	// and each field stays 4 bytes.
	typedef int32_t NDIlib_frame_type_e;
	typedef int32_t NDIlib_recv_color_format_e;
	typedef int32_t NDIlib_recv_bandwidth_e;
	typedef int32_t NDIlib_FourCC_video_type_e;
	typedef int32_t NDIlib_frame_format_type_e;

	// 16 bytes: the name pointer at 0 and one pointer slot at 8. OrvixNdiInput copies a found
	// entry whole into the receive settings, so the slot travels with it unchanged.
	struct NDIlib_source_t
	{
		const char* p_ndi_name; // UTF-8 "MACHINE (Source Name)"
		// Both names are the same 8 bytes at offset 8; writing one and reading the other gives the
		// same pointer.
		union
		{
			const char* p_url_address;
			const char* p_ip_address;
		};
	};

	// The bool sits at 0 and is followed by 7 bytes of padding, so p_groups starts at 8 and the
	// struct is 24 bytes.
	struct NDIlib_find_create_t
	{
		bool show_local_sources;
		const char* p_groups;
		const char* p_extra_ips;
	};

	// The embedded source takes bytes 0 to 15, the two 32-bit values 16 and 20, the bool 24, and
	// padding puts the name pointer at 32, for 40 bytes.
	struct NDIlib_recv_create_v3_t
	{
		NDIlib_source_t source_to_connect_to;
		NDIlib_recv_color_format_e color_format;
		NDIlib_recv_bandwidth_e bandwidth;
		bool allow_video_fields;
		const char* p_ndi_recv_name;
	};

	// 72 bytes: 4 bytes of padding after frame_format_type put timecode at 32, and 4 more after
	// the stride union put p_metadata at 56. IsUsableNdiVideoFrame demands line_stride_in_bytes of
	// at least xres * 4, so a frame with stride 0 is never repacked.
	struct NDIlib_video_frame_v2_t
	{
		int xres;
		int yres;
		NDIlib_FourCC_video_type_e FourCC;
		int frame_rate_N;
		int frame_rate_D;
		float picture_aspect_ratio; // 0 means xres / yres
		NDIlib_frame_format_type_e frame_format_type;
		int64_t timecode; // 100 ns units
		uint8_t* p_data;
		union
		{
			int line_stride_in_bytes; // 0 means xres times the pixel size
			int data_size_in_bytes;
		};
		const char* p_metadata;
		int64_t timestamp;
	};

	// Three ints fill 0 to 11, then padding aligns timecode to 16; the struct is 56 bytes.
	struct NDIlib_audio_frame_v2_t
	{
		int sample_rate;
		int no_channels;
		int no_samples;
		int64_t timecode;
		float* p_data;
		int channel_stride_in_bytes;
		const char* p_metadata;
		int64_t timestamp;
	};

	// 24 bytes: length at 0, 4 bytes of padding, timecode at 8, the text pointer at 16.
	struct NDIlib_metadata_frame_t
	{
		int length;
		int64_t timecode;
		char* p_data;
	};

	// The two bools follow the pointers at 16 and 17, and padding rounds the struct to 24 bytes.
	struct NDIlib_send_create_t
	{
		const char* p_ndi_name;
		const char* p_groups;
		bool clock_video;
		bool clock_audio;
	};

	// Two bools, 2 bytes in all; this rests on the sizeof(bool) assert below.
	struct NDIlib_tally_t
	{
		bool on_program;
		bool on_preview;
	};

	// Each typedef must match the export's signature exactly, since a call through a pointer of
	// another type is undefined behavior.
	typedef bool (*NDIlib_initialize_fn)(void);
	typedef NDIlib_find_instance_t (*NDIlib_find_create_v2_fn)(const NDIlib_find_create_t* p_create_settings);
	typedef void (*NDIlib_find_destroy_fn)(NDIlib_find_instance_t p_instance);
	typedef bool (*NDIlib_find_wait_for_sources_fn)(NDIlib_find_instance_t p_instance, uint32_t timeout_in_ms);
	typedef const NDIlib_source_t* (*NDIlib_find_get_current_sources_fn)(NDIlib_find_instance_t p_instance, uint32_t* p_no_sources);
	typedef NDIlib_recv_instance_t (*NDIlib_recv_create_v3_fn)(const NDIlib_recv_create_v3_t* p_create_settings);
	typedef void (*NDIlib_recv_destroy_fn)(NDIlib_recv_instance_t p_instance);
	// OrvixNdiInput passes null for the audio and metadata frames and compares the result with the
	// FrameType constants below.
	typedef NDIlib_frame_type_e (*NDIlib_recv_capture_v2_fn)(NDIlib_recv_instance_t p_instance, NDIlib_video_frame_v2_t* p_video_data,
		NDIlib_audio_frame_v2_t* p_audio_data, NDIlib_metadata_frame_t* p_metadata, uint32_t timeout_in_ms);
	// Must get the same frame struct the capture filled; OrvixNdiInput calls it after any repack,
	// since the repack reads p_data.
	typedef void (*NDIlib_recv_free_video_v2_fn)(NDIlib_recv_instance_t p_instance, const NDIlib_video_frame_v2_t* p_video_data);
	typedef NDIlib_send_instance_t (*NDIlib_send_create_fn)(const NDIlib_send_create_t* p_create_settings);
	typedef void (*NDIlib_send_send_video_v2_fn)(NDIlib_send_instance_t p_instance, const NDIlib_video_frame_v2_t* p_video_data);
	typedef void (*NDIlib_send_destroy_fn)(NDIlib_send_instance_t p_instance);
	// The bytes must stay untouched until the next video send (or one with a null frame) returns.
	typedef void (*NDIlib_send_send_video_async_v2_fn)(NDIlib_send_instance_t p_instance, const NDIlib_video_frame_v2_t* p_video_data);
	typedef void (*NDIlib_send_send_metadata_fn)(NDIlib_send_instance_t p_instance, const NDIlib_metadata_frame_t* p_metadata);
	// Sent to every receiver as it connects, until cleared.
	typedef void (*NDIlib_send_add_connection_metadata_fn)(NDIlib_send_instance_t p_instance, const NDIlib_metadata_frame_t* p_metadata);
	typedef void (*NDIlib_send_clear_connection_metadata_fn)(NDIlib_send_instance_t p_instance);
	typedef int (*NDIlib_send_get_no_connections_fn)(NDIlib_send_instance_t p_instance, uint32_t timeout_in_ms);
	// True when the tally changed since the last call (waiting up to the timeout for a change).
	typedef bool (*NDIlib_send_get_tally_fn)(NDIlib_send_instance_t p_instance, NDIlib_tally_t* p_tally, uint32_t timeout_in_ms);
	typedef const NDIlib_source_t* (*NDIlib_send_get_source_name_fn)(NDIlib_send_instance_t p_instance);
	typedef int (*NDIlib_recv_get_no_connections_fn)(NDIlib_recv_instance_t p_instance);
	typedef bool (*NDIlib_recv_set_tally_fn)(NDIlib_recv_instance_t p_instance, const NDIlib_tally_t* p_tally);
	typedef void (*NDIlib_recv_free_metadata_fn)(NDIlib_recv_instance_t p_instance, const NDIlib_metadata_frame_t* p_metadata);
}

namespace Orvix::Ndi
{
	// Values returned by the capture call; OrvixNdiInput acts on Error and Video only and lets
	// every other value fall through to its connection and silence checks.
	inline constexpr NDIlib_frame_type_e FrameTypeNone = 0;
	inline constexpr NDIlib_frame_type_e FrameTypeVideo = 1;
	inline constexpr NDIlib_frame_type_e FrameTypeAudio = 2;
	inline constexpr NDIlib_frame_type_e FrameTypeMetadata = 3;
	inline constexpr NDIlib_frame_type_e FrameTypeError = 4;
	inline constexpr NDIlib_frame_type_e FrameTypeStatusChange = 100;

	// OrvixNdiInput asks for ColorFormatBgrxBgra, and IsUsableNdiVideoFrame accepts only
	// FourCCBgra and FourCCBgrx, so a frame in any other FourCC is freed without being published.
	inline constexpr NDIlib_recv_color_format_e ColorFormatBgrxBgra = 0;
	inline constexpr NDIlib_recv_color_format_e ColorFormatUyvyBgra = 1;
	inline constexpr NDIlib_recv_color_format_e ColorFormatRgbxRgba = 2;
	inline constexpr NDIlib_recv_color_format_e ColorFormatUyvyRgba = 3;
	inline constexpr NDIlib_recv_color_format_e ColorFormatFastest = 100;
	inline constexpr NDIlib_recv_color_format_e ColorFormatBest = 101;

	// Values are not ordered as the names suggest; compare them only for equality.
	inline constexpr NDIlib_recv_bandwidth_e BandwidthMetadataOnly = -10;
	inline constexpr NDIlib_recv_bandwidth_e BandwidthAudioOnly = 10;
	inline constexpr NDIlib_recv_bandwidth_e BandwidthLowest = 0;
	inline constexpr NDIlib_recv_bandwidth_e BandwidthHighest = 100;

	// Compared as whole 32-bit values against the frame's FourCC field.
	inline constexpr NDIlib_FourCC_video_type_e FourCCBgra = 0x41524742;
	inline constexpr NDIlib_FourCC_video_type_e FourCCBgrx = 0x58524742;
	inline constexpr NDIlib_FourCC_video_type_e FourCCRgba = 0x41424752;
	inline constexpr NDIlib_FourCC_video_type_e FourCCRgbx = 0x58424752;
	inline constexpr NDIlib_FourCC_video_type_e FourCCUyvy = 0x59565955;
	inline constexpr NDIlib_FourCC_video_type_e FourCCUyva = 0x41565955;

	inline constexpr NDIlib_frame_format_type_e FrameFormatInterleaved = 0;
	inline constexpr NDIlib_frame_format_type_e FrameFormatProgressive = 1;
	inline constexpr NDIlib_frame_format_type_e FrameFormatField0 = 2;
	inline constexpr NDIlib_frame_format_type_e FrameFormatField1 = 3;

	inline constexpr int64_t SendTimecodeSynthesize = INT64_MAX;
}

// Every offset below that follows a bool, and the 2-byte tally, depend on a 1-byte bool.
static_assert(sizeof(bool) == 1);
// These sizes hold only for 8-byte pointers, so a 32-bit build stops here.
static_assert(sizeof(NDIlib_source_t) == 16);
static_assert(offsetof(NDIlib_source_t, p_ndi_name) == 0);
static_assert(offsetof(NDIlib_source_t, p_url_address) == 8);
static_assert(sizeof(NDIlib_find_create_t) == 24);
static_assert(offsetof(NDIlib_find_create_t, show_local_sources) == 0);
static_assert(offsetof(NDIlib_find_create_t, p_groups) == 8);
static_assert(offsetof(NDIlib_find_create_t, p_extra_ips) == 16);
static_assert(sizeof(NDIlib_recv_create_v3_t) == 40);
static_assert(offsetof(NDIlib_recv_create_v3_t, source_to_connect_to) == 0);
static_assert(offsetof(NDIlib_recv_create_v3_t, color_format) == 16);
static_assert(offsetof(NDIlib_recv_create_v3_t, bandwidth) == 20);
static_assert(offsetof(NDIlib_recv_create_v3_t, allow_video_fields) == 24);
static_assert(offsetof(NDIlib_recv_create_v3_t, p_ndi_recv_name) == 32);
static_assert(sizeof(NDIlib_video_frame_v2_t) == 72);
static_assert(offsetof(NDIlib_video_frame_v2_t, xres) == 0);
static_assert(offsetof(NDIlib_video_frame_v2_t, yres) == 4);
static_assert(offsetof(NDIlib_video_frame_v2_t, FourCC) == 8);
static_assert(offsetof(NDIlib_video_frame_v2_t, frame_rate_N) == 12);
static_assert(offsetof(NDIlib_video_frame_v2_t, frame_rate_D) == 16);
static_assert(offsetof(NDIlib_video_frame_v2_t, picture_aspect_ratio) == 20);
static_assert(offsetof(NDIlib_video_frame_v2_t, frame_format_type) == 24);
static_assert(offsetof(NDIlib_video_frame_v2_t, timecode) == 32);
static_assert(offsetof(NDIlib_video_frame_v2_t, p_data) == 40);
// Both union members share offset 48, so the frame's size field and its stride are one int.
static_assert(offsetof(NDIlib_video_frame_v2_t, line_stride_in_bytes) == 48);
static_assert(offsetof(NDIlib_video_frame_v2_t, data_size_in_bytes) == 48);
static_assert(offsetof(NDIlib_video_frame_v2_t, p_metadata) == 56);
static_assert(offsetof(NDIlib_video_frame_v2_t, timestamp) == 64);
static_assert(sizeof(NDIlib_audio_frame_v2_t) == 56);
static_assert(offsetof(NDIlib_audio_frame_v2_t, sample_rate) == 0);
static_assert(offsetof(NDIlib_audio_frame_v2_t, no_channels) == 4);
static_assert(offsetof(NDIlib_audio_frame_v2_t, no_samples) == 8);
static_assert(offsetof(NDIlib_audio_frame_v2_t, timecode) == 16);
static_assert(offsetof(NDIlib_audio_frame_v2_t, p_data) == 24);
static_assert(offsetof(NDIlib_audio_frame_v2_t, channel_stride_in_bytes) == 32);
static_assert(offsetof(NDIlib_audio_frame_v2_t, p_metadata) == 40);
static_assert(offsetof(NDIlib_audio_frame_v2_t, timestamp) == 48);
static_assert(sizeof(NDIlib_metadata_frame_t) == 24);
static_assert(offsetof(NDIlib_metadata_frame_t, length) == 0);
static_assert(offsetof(NDIlib_metadata_frame_t, timecode) == 8);
static_assert(offsetof(NDIlib_metadata_frame_t, p_data) == 16);
static_assert(sizeof(NDIlib_tally_t) == 2);
static_assert(offsetof(NDIlib_tally_t, on_program) == 0);
static_assert(offsetof(NDIlib_tally_t, on_preview) == 1);
static_assert(sizeof(NDIlib_send_create_t) == 24);
static_assert(offsetof(NDIlib_send_create_t, p_ndi_name) == 0);
static_assert(offsetof(NDIlib_send_create_t, p_groups) == 8);
static_assert(offsetof(NDIlib_send_create_t, clock_video) == 16);
static_assert(offsetof(NDIlib_send_create_t, clock_audio) == 17);
