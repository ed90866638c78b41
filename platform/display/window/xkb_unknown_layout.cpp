// SDL 2.26 looks up each key held down when its window takes a Wayland keyboard whose layout has no
// name (a virtual keyboard's, such as an on-screen keyboard's), and asks libxkbcommon for the key's
// symbols in XKB_LAYOUT_INVALID until the compositor has said which layout is in use, which it says
// only after that. libxkbcommon 1.5 wraps that index, on a key of one layout, to the index past it,
// and reads beyond the key's layouts: the program dies by SIGSEGV. Defined in the program, this
// function comes before libxkbcommon's in the lookup of every library's symbols: it asks for the
// first layout, the one a keyboard starts in, where none is known, and passes every other lookup on.

#include <dlfcn.h>
#include <xkbcommon/xkbcommon.h>

int xkb_keymap_key_get_syms_by_level(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout,
                                     xkb_level_index_t level, const xkb_keysym_t** symbols) {
    using Lookup = int (*)(xkb_keymap*, xkb_keycode_t, xkb_layout_index_t, xkb_level_index_t, const xkb_keysym_t**);
    static const auto library = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "xkb_keymap_key_get_syms_by_level"));
    return library(keymap, key, layout == XKB_LAYOUT_INVALID ? 0 : layout, level, symbols);
}
