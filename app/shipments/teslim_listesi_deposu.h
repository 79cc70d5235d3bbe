// The delivery list store's own error; its operations are members of VeritabaniServisi.
#pragma once

#include <stdexcept>

namespace nuvelo {

// listeOlustur with a name that is empty after trimming; nothing is written.
class ListeAdiBosHatasi : public std::runtime_error
{
public:
    ListeAdiBosHatasi() : std::runtime_error("Liste adı boş olamaz") {}
};

} // namespace nuvelo
