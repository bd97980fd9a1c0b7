#pragma once

#include "engine/scene/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace packer
{

/// Reads a YAML source as a content Value, each node carrying its file and line. Plain scalars become numbers when they
/// read as finite numbers, booleans only when written true or false, null when written null, ~ or nothing; anything
/// quoted stays text. A map keeps its keys in written order and may not repeat one. Throws engine::ContentError.
engine::Value ParseYaml(std::string_view a_text, const std::shared_ptr<const std::string>& a_file);

} // namespace packer
