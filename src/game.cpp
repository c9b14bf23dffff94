// The game library's anchor: its components register themselves from their own files.
namespace colossal {
int gameLibraryAnchor = 0;
}
