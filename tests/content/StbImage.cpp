// The content tests read PNG headers with stb_image; its implementation lives here once.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
