#pragma once

#include "Core/Platform/Utf8Text.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Orvix::Cli
{
	// The value with every string and key made valid UTF-8; the JSON library aborts on any other.
	template <typename FJson>
	FJson WithValidUtf8(const FJson& Value)
	{
		if (Value.is_string())
		{
			return ToValidUtf8(Value.template get_ref<const typename FJson::string_t&>());
		}
		if (Value.is_array())
		{
			FJson Result = FJson::array();
			for (const FJson& Element : Value)
			{
				Result.push_back(WithValidUtf8(Element));
			}
			return Result;
		}
		if (Value.is_object())
		{
			FJson Result = FJson::object();
			for (auto Item = Value.begin(); Item != Value.end(); ++Item)
			{
				Result[ToValidUtf8(Item.key())] = WithValidUtf8(Item.value());
			}
			return Result;
		}
		return Value;
	}

	// One line of JSON output, whatever bytes the network or a file put in its strings.
	template <typename FJson>
	std::string JsonLine(const FJson& Value)
	{
		return WithValidUtf8(Value).dump();
	}
}
