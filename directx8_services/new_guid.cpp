#include "directx8_services/new_guid.h"

#include <uuid/uuid.h>

namespace dx8 {

std::string NewGuidText() {
    uuid_t guid;
    uuid_generate_random(guid);
    char text[UUID_STR_LEN];  // 36 characters and the terminating zero
    uuid_unparse_upper(guid, text);
    return std::string("{").append(text).append("}");
}

}  // namespace dx8
