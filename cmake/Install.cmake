# Install layout, desktop integration files and the Debian package.
