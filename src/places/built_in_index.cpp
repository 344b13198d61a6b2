#include "places/place_index.hpp"

// The image of the index, made by make_place_index when the library is built.
extern const unsigned char vemlor_place_index_image[];
extern const std::size_t vemlor_place_index_image_size;

namespace vemlor::places {

const PlaceIndex& PlaceIndex::built_in() {
    static const PlaceIndex index =
        PlaceIndex::from_image(std::span<const unsigned char>(vemlor_place_index_image, vemlor_place_index_image_size));
    return index;
}

}  // namespace vemlor::places
