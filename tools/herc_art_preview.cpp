void herc_preview_placeholder() {}
