// Typeface registry, character and kerning tables, and the setters.
#include "gfx/Typeface.h"

#include <algorithm>

namespace kestrava::gfx {

namespace {

// The low 16 bits of left go in bits 16..31 and those of right in bits 0..15, so negative codes
// wrap. Example: 'A' (65) and 'V' (86) give 4259926, which falls in bucket 4259926 % 701 = 650.
std::uint64_t KerningKey(int left, int right) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left) & 0xFFFFu) << 16) |
         (static_cast<std::uint32_t>(right) & 0xFFFFu);
}

// This frees the quad and image and then destroys the record itself by erasing its owner from
// registry.data. It is reached from FreeTypeface only when no other handle shares the record.
void ReleaseData(TypefaceRegistry& registry, TypefaceData* data) {
  if (data->quad != 0) registry.platform.FreeQuad(data->quad);
  if (data->texture != 0) registry.platform.FreeImage(data->texture);
  std::erase_if(registry.data, [data](const std::unique_ptr<TypefaceData>& entry) { return entry.get() == data; });
}

}  // namespace

// There are 65536 / 256 = 256 pages, all empty until AddCharacter fills one. −1 in buckets and
// tails marks an empty chain.
TypefaceData::TypefaceData() : characterPages(kCharacterCount / kCharacterPageSize) {
  kerningBuckets.fill(-1);
  kerningTails.fill(-1);
}

TypefaceRegistry::~TypefaceRegistry() {
  for (const std::unique_ptr<TypefaceData>& entry : data) {
    if (entry->quad != 0) platform.FreeQuad(entry->quad);
    if (entry->texture != 0) platform.FreeImage(entry->texture);
  }
}

// Numbers are looked up in the table and every other id in the map. Negative ids, −1 included,
// find nothing unless the map holds them.
Typeface* FindTypeface(TypefaceRegistry& registry, int id) {
  if (id >= 0 && id <= kHighestNumber) {
    return static_cast<std::size_t>(id) < registry.table.size() ? registry.table[static_cast<std::size_t>(id)]
                                                                : nullptr;
  }
  const auto found = registry.typefaces.find(id);
  return found == registry.typefaces.end() ? nullptr : found->second.get();
}

std::optional<int> CreateTypeface(TypefaceRegistry& registry, int id, TypefaceData* shared) {
  if (id == -1) {
    id = registry.nextHandle++;
  } else if (id < 0 || id > kHighestNumber) {
    return std::nullopt;
  }
  // Raised before the old occupant goes, so that copying a typeface onto its own number keeps
  // the shared data alive.
  if (shared != nullptr) ++shared->shareCount;
  // Handles above 65535 skip the table and never free an earlier occupant.
  if (id <= kHighestNumber) {
    FreeTypeface(registry, id);
    if (registry.table.size() <= static_cast<std::size_t>(id)) registry.table.resize(static_cast<std::size_t>(id) + 1);
  }
  if (shared == nullptr) {
    registry.data.push_back(std::make_unique<TypefaceData>());
    shared = registry.data.back().get();
  }
  auto typeface = std::make_unique<Typeface>();
  typeface->id = id;
  typeface->data = shared;
  if (id <= kHighestNumber) registry.table[static_cast<std::size_t>(id)] = typeface.get();
  // The map owns the typeface. The table keeps only a pointer to it.
  registry.typefaces[id] = std::move(typeface);
  return id;
}

std::optional<int> CopyTypeface(TypefaceRegistry& registry, int sourceId, int id) {
  const Typeface* source = FindTypeface(registry, sourceId);
  if (source == nullptr) return std::nullopt;
  // The settings are copied first because CreateTypeface frees the source when id is the source's
  // own number. Without this copy, the settings would be read from a destroyed object.
  const Typeface settings = *source;
  const std::optional<int> handle = CreateTypeface(registry, id, settings.data);
  if (!handle) return std::nullopt;
  Typeface* copy = FindTypeface(registry, *handle);
  copy->size = settings.size;
  copy->transparency = settings.transparency;
  copy->color = settings.color;
  copy->bendRadius = settings.bendRadius;
  copy->italic = settings.italic;
  copy->spacing = settings.spacing;
  copy->rotation = settings.rotation;
  return handle;
}

void FreeTypeface(TypefaceRegistry& registry, int id) {
  const auto found = registry.typefaces.find(id);
  if (found == registry.typefaces.end()) return;
  if (id >= 0 && id <= kHighestNumber) registry.table[static_cast<std::size_t>(id)] = nullptr;
  TypefaceData* data = found->second->data;
  // shareCount counts the handles beyond the first. Example: an original and one copy give 1.
  // Freeing either drops it to 0, and freeing the other releases the data.
  if (data->shareCount > 0) {
    --data->shareCount;
  } else {
    ReleaseData(registry, data);
  }
  registry.typefaces.erase(found);
}

void AddCharacter(TypefaceData& data, const Character& character) {
  if (character.index < 0 || character.index >= kCharacterCount) return;
  std::vector<std::int32_t>& page = data.characterPages[static_cast<std::size_t>(character.index / kCharacterPageSize)];
  // A page is filled with −1 on its first use. Example: code 65 goes to page 0, slot 65.
  if (page.empty()) page.assign(kCharacterPageSize, -1);
  data.characters.push_back(character);
  page[static_cast<std::size_t>(character.index % kCharacterPageSize)] =
      static_cast<std::int32_t>(data.characters.size() - 1);
}

void AddKerningPair(TypefaceData& data, int left, int right, int amount) {
  const std::uint64_t key = KerningKey(left, right);
  const auto added = static_cast<std::int32_t>(data.kerningPairs.size());
  data.kerningPairs.push_back({key, amount, -1});
  // Appending through the tail keeps the chain order (first added, first found) in constant time.
  const std::size_t bucket = key % kKerningBuckets;
  std::int32_t& tail = data.kerningTails[bucket];
  if (tail < 0) {
    data.kerningBuckets[bucket] = added;
  } else {
    data.kerningPairs[static_cast<std::size_t>(tail)].next = added;
  }
  tail = added;
}

int KerningAmount(const TypefaceData& data, int left, int right) {
  const std::uint64_t key = KerningKey(left, right);
  // The full key is compared, since different pairs can share a bucket.
  for (std::int32_t at = data.kerningBuckets[key % kKerningBuckets]; at >= 0;) {
    const KerningPair& pair = data.kerningPairs[static_cast<std::size_t>(at)];
    if (pair.key == key) return pair.amount;
    at = pair.next;
  }
  return 0;
}

void AddKerningPair(TypefaceRegistry& registry, int id, int left, int right, int amount) {
  // Kerning goes into the shared data, so every handle on it sees the pair. Unknown ids are
  // ignored.
  if (Typeface* typeface = FindTypeface(registry, id)) AddKerningPair(*typeface->data, left, right, amount);
}

int KerningAmount(TypefaceRegistry& registry, int id, int left, int right) {
  const Typeface* typeface = FindTypeface(registry, id);
  return typeface == nullptr ? 0 : KerningAmount(*typeface->data, left, right);
}

// These settings belong to the handle alone. Copies sharing the data keep their own values.
void SetTypefaceColor(TypefaceRegistry& registry, int id, int color) {
  if (Typeface* typeface = FindTypeface(registry, id)) typeface->color = color;
}

void SetTypefaceSize(TypefaceRegistry& registry, int id, float size) {
  if (Typeface* typeface = FindTypeface(registry, id)) typeface->size = size;
}

void RotateTypeface(TypefaceRegistry& registry, int id, float a, float b, float c) {
  if (Typeface* typeface = FindTypeface(registry, id)) typeface->rotation = RotationMatrix(a, b, c);
}

void SetTypefaceBend(TypefaceRegistry& registry, int id, float radius) {
  if (Typeface* typeface = FindTypeface(registry, id)) typeface->bendRadius = radius;
}

void SetTypefaceTransparency(TypefaceRegistry& registry, int id, int alpha) {
  if (Typeface* typeface = FindTypeface(registry, id)) typeface->transparency = alpha;
}

void SetTypefaceItalic(TypefaceRegistry& registry, int id, float angle) {
  if (Typeface* typeface = FindTypeface(registry, id)) typeface->italic = angle;
}

void SetTypefaceSpacing(TypefaceRegistry& registry, int id, float spacing) {
  // The keep value is checked before the lookup, so it never becomes the spacing.
  if (spacing == kKeep) return;
  if (Typeface* typeface = FindTypeface(registry, id)) typeface->spacing = spacing;
}

}  // namespace kestrava::gfx
